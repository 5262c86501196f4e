// The motion planners: the linear planner steps straight towards a goal and stops at an obstacle;
// the potential planner steers around obstacles by trying directions to either side of the goal.
// Each takes one step now, or records a whole route into a path without moving the instance.
// Obstacles are the instances of a target, or with target -3 every solid instance (every instance
// when check all is set).
#pragma once

#include "Files/Code/Code_Instance.h"

class CPath;

struct PotentialSettings {
    float maxTurn = 30;  // degrees per step
    float turnStep = 10; // degrees between two tries
    float lookAhead = 3; // steps
    bool rotateOnSpot = true;
};
// One set for the whole run.
const PotentialSettings& Motion_Potential();
// Each number is stored as at least 1.
void Motion_PotentialSettings(float maxTurn, float turnStep, float lookAhead, bool rotateOnSpot);

// The direction from the first point to the second: 0 right, 90 up.
float Motion_PointDirection(float x1, float y1, float x2, float y2);
bool Motion_IsFree(CInstance* instance, float x, float y, int target, bool checkAll);

// True when the goal was within this step (even when it was not free to move onto).
bool Motion_LinearStep(CInstance* instance, float x, float y, float step, int target, bool checkAll);
bool Motion_PotentialStep(CInstance* instance, float x, float y, float step, int target, bool checkAll);
// True when a route to the goal was recorded. The path keeps the points recorded either way; the
// instance's position and direction are restored. A step that is not above 0 (or a factor that is
// not at least 1) fails at once.
bool Motion_LinearPath(CInstance* instance, CPath* path, float x, float y, float step, int target,
                       bool checkAll);
bool Motion_PotentialPath(CInstance* instance, CPath* path, float x, float y, float step, float factor,
                          int target, bool checkAll);
