// The hub's side of IDuelHost and IDrawHost: the fighters and the drawing reach the game manager through
// it. Installed with the first game manager; it finds the live manager at every call, as the fighters
// and the drawing did themselves, so none is kept alive and a scene without one sees no host.
#pragma once

namespace duel_host_link {
// Sets how IDuelHost and IDrawHost are found; the same every time, so calling it again changes nothing.
void Install();
}  // namespace duel_host_link
