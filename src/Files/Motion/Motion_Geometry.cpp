/*
 * Turns the point into weights along the two edges that leave the first corner, and accepts it
 * when neither is negative and their sum is below 1.
 */
#include "Files/Motion/Motion_Geometry.h"

bool PointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3) {
    const float abx = x2 - x1, aby = y2 - y1;
    const float acx = x3 - x1, acy = y3 - y1;
    const float apx = px - x1, apy = py - y1;
    const float bb = abx * abx + aby * aby;
    const float bc = abx * acx + aby * acy;
    const float cc = acx * acx + acy * acy;
    const float pb = apx * abx + apy * aby;
    const float pc = apx * acx + apy * acy;
    const float k = 1.0f / (bb * cc - bc * bc);
    const float u = (bb * pc - pb * bc) * k;
    // For corners (0,0), (4,0), (0,4) and point (1,1), k is 1/256 and both weights are 64/256 =
    // 0.25, which is inside.
    const float w = (pb * cc - pc * bc) * k;
    return u >= 0 && w >= 0 && u + w < 1;
}
