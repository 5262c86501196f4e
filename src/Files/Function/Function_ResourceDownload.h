// Images that the sprite and background builtins fetch over HTTP: the request starts at once and
// the image is decoded into its asset when the request ends, in the asynchronous phase, which then
// runs event 60 with {"filename", "id", "http_status", "status"}.
#pragma once

#include <cstdint>

// A name beginning "http://" or "https://".
bool Resource_IsUrl(const char* name);

// What fills the asset: the asset's index, the pixels decoded from the download and what the
// builtin was given. False when the asset is gone (a deleted one is not filled).
struct ImageDownload {
    int index;
    const void* asset; // the asset the request was made for; another one in the slot is not filled
    bool (*fill)(const ImageDownload& download, const uint32_t* pixels, int width, int height);
    const char* failureFormat; // written with the URL when the data is no image
    int frames;
    bool precise, removeBackground, smooth, preload;
    int xOrigin, yOrigin;
};
void Resource_StartDownload(const char* url, const ImageDownload& download);
