#include "game/ui/SaveFailNotice.h"

#include "game/data/Strings.h"
#include "game/data/UserInfo.h"

void SaveFailNotice::Update() {
    // Waits for the screen to be seen; the profile's failure spell outlives scene loads.
    if (toast && UserInfo::TakeSaveFailureNotice()) toast->Show(strings::Text(TEXT));
}
