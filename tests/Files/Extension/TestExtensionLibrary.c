/* A small extension library that the extension tests load from the test program's folder. */
#include <string.h>

double ext_add(double a, double b) {
    return a + b;
}

const char* ext_greet(const char* name) {
    return name && strcmp(name, "tarn") == 0 ? "hello tarn" : "hello";
}

const char* ext_nothing(void) {
    return 0;
}

double ext_sum6(double a, double b, double c, double d, double e, double f) {
    return a + b + c + d + e + f;
}

/* Initialisation and finalisation functions: each call counts. */
static double g_started = 0;
double ext_start(void) {
    return ++g_started;
}
double ext_started(void) {
    return g_started;
}
