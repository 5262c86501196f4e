// The runner's entry point: takes the UTF-8 command line and returns the process exit code.
#pragma once

int WinMain(int argc, char** argv);
