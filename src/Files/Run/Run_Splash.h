// The splash shown at start-up: the built-in image (general-information flag 0x10000) or
// "splash.png" from the program's folder, letter-boxed into the window for five frames, about two
// seconds in all.
#pragma once

// The part of the window the image covers, as fractions of the window's width and height.
struct SplashArea {
    float left = 0, top = 0, right = 1, bottom = 1;
};
// Letter-boxing of a w by h image in a W by h window: bars left and right when the window is wider
// than the image, above and below when it is taller.
SplashArea Splash_Area(int windowWidth, int windowHeight, int imageWidth, int imageHeight);

bool Splash_Exists();
// Nothing when headless or without a splash image.
void Splash_Show();
// Draws frame n (frames after the first wait 500 ms); -1 frees the image.
void Splash_DrawFrame(int frame);

// The splash builtins' showing operations: videos, images and texts are not shown; each reports
// success.
bool Splash_ShowVideo(const char* file, bool loop);
bool Splash_ShowImage(const char* file, int delay);
bool Splash_ShowText(const char* file, int delay);
