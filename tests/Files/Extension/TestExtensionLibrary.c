/* A small extension library that the extension tests load from the test program's folder. */
#include <pthread.h>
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

/* The runner's entries, as "RegisterCallbacks" hands them over. */
typedef void* (*PostEventFn)(int map, int subtype);
typedef int (*CreateMapFn)(int count, ...);
typedef _Bool (*AddDoubleFn)(int map, const char* key, double value);
typedef _Bool (*AddStringFn)(int map, const char* key, const char* value);
static PostEventFn g_post;
static CreateMapFn g_createMap;
static AddDoubleFn g_addDouble;
static AddStringFn g_addString;

void RegisterCallbacks(void* post, void* createMap, void* addDouble, void* addString) {
    g_post = (PostEventFn)post;
    g_createMap = (CreateMapFn)createMap;
    g_addDouble = (AddDoubleFn)addDouble;
    g_addString = (AddStringFn)addString;
}

double ext_callbacks(void) {
    return (g_post != 0) + (g_createMap != 0) + (g_addDouble != 0) + (g_addString != 0);
}

/* On a thread of its own: a map from values, a double and a string added, posted as event 70. */
static void* PostFromThread(void* unused) {
    (void)unused;
    int map = g_createMap(2, "source", 0.0, "thread", "level", 3.0, (const char*)0);
    g_addDouble(map, "score", 42.5);
    g_addString(map, "player", "tarn");
    g_post(map, 70);
    return 0;
}

double ext_post_from_thread(void) {
    pthread_t thread;
    if (!g_post || pthread_create(&thread, 0, PostFromThread, 0) != 0) return -1;
    pthread_join(thread, 0);
    return 1;
}
