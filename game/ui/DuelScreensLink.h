// The screens' side of IDuelScreens and IDrawScreens: the duel and the drawing reach the popups through
// it. Installed with the first popup registry; it finds the live registry at every call, as the duel and
// the drawing did themselves, so a scene without popups sees no screens.
#pragma once

namespace duel_screens_link {
// Sets how IDuelScreens and IDrawScreens are found; the same every time, so calling it again changes
// nothing.
void Install();
}  // namespace duel_screens_link
