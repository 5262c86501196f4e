// The room around the instruments: a stereo reverberator (eight damped combs into four all-passes
// a side, the right side's delays a little longer) and a ping-pong echo. Both are linear and
// time-invariant, so a loop's tail can be folded back into its start after them.
#pragma once

#include <vector>

struct Stereo {
    std::vector<float> left, right;
};

// room 0 to 1 sets the decay (about 0.5 s to 4 s), damp 0 to 1 dulls the tail.
Stereo Space_Reverb(const std::vector<float>& input, double room, double damp);
// Repeats every `delay` seconds, alternately right and left, each `feedback` of the one before and a
// little darker.
Stereo Space_Echo(const std::vector<float>& input, double delay, double feedback);
