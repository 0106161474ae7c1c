// The script lines of a stroke from the weapon base through its props (frames 40 to 50) and the tap that
// starts the duel (frame 55), for the runs of the whole program that must reach a battle.
#pragma once
#include <string>

namespace inkduel_test {

inline std::string StrokeAndFightLines() {
    return "{\"frame\":40,\"down\":[360,236]}\n"
           "{\"frame\":42,\"move\":[400,300]}\n"
           "{\"frame\":44,\"move\":[457,324]}\n"
           "{\"frame\":46,\"move\":[450,420]}\n"
           "{\"frame\":48,\"move\":[484,501]}\n"
           "{\"frame\":50,\"up\":[484,501]}\n"
           "{\"frame\":55,\"tap\":\"OnTouchFight\"}\n";
}

}  // namespace inkduel_test
