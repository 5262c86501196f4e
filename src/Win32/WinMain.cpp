#include "Win32/WinMain.h"

#include <cstdio>

int WinMain(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::printf("tarn: the runner cannot load games yet.\n"
                "usage: tarn [-game <data file>] [options]\n");
    return 0;
}
