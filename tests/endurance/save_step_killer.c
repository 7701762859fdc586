// Preloaded into the game: counts the steps by which it changes the files of a save folder (a folder named db_...),
// and kills the process with SIGKILL at the step that SHELTER_KILL_AT_STEP names, as a loss of power would stop it.
// With SHELTER_KILL_HALFWAY set, a write that is the fatal step first puts half of its bytes on the disk.
// SHELTER_STEP_COUNT names a file that receives the number of steps taken so far, after each one.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kMostFiles = 65536 };

static char g_watched[kMostFiles];
static long g_steps;

static int InSaveFolder(const char* path) {
    return path && strstr(path, "/db_") != NULL;
}

static void Note(void) {
    const char* file = getenv("SHELTER_STEP_COUNT");
    if (!file) return;
    int (*real_open)(const char*, int, ...) = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    const int out = real_open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) return;
    char text[32];
    const int length = snprintf(text, sizeof text, "%ld\n", g_steps);
    ssize_t (*real_write)(int, const void*, size_t) = (ssize_t (*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    if (real_write(out, text, (size_t)length) < 0) {}
    close(out);
}

/// True when this step is the one to die at; the caller may first do half of it.
static int IsFatalStep(void) {
    ++g_steps;
    Note();
    const char* at = getenv("SHELTER_KILL_AT_STEP");
    return at && atol(at) == g_steps;
}

static void Die(void) {
    kill(getpid(), SIGKILL);
    for (;;) pause();
}

static void Step(void) {
    if (IsFatalStep()) Die();
}

static int Writes(int flags) {
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

static int Watch(int file, const char* path, int flags) {
    if (file >= 0 && file < kMostFiles) g_watched[file] = InSaveFolder(path) && (Writes(flags) || (flags & O_DIRECTORY));
    return file;
}

int open(const char* path, int flags, ...) {
    static int (*real)(const char*, int, ...);
    if (!real) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = (flags & O_CREAT) ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    if (InSaveFolder(path) && Writes(flags)) Step();
    return Watch(real(path, flags, mode), path, flags);
}

int open64(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = (flags & O_CREAT) ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    return open(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    static int (*real)(int, const char*, int, ...);
    if (!real) real = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, "openat");
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = (flags & O_CREAT) ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    if (InSaveFolder(path) && Writes(flags)) Step();
    return Watch(real(folder, path, flags, mode), path, flags);
}

int openat64(int folder, const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = (flags & O_CREAT) ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    return openat(folder, path, flags, mode);
}

ssize_t write(int file, const void* bytes, size_t size) {
    static ssize_t (*real)(int, const void*, size_t);
    if (!real) real = (ssize_t (*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    if (file >= 0 && file < kMostFiles && g_watched[file] && IsFatalStep()) {
        if (getenv("SHELTER_KILL_HALFWAY") && size > 1) real(file, bytes, size / 2);
        Die();
    }
    return real(file, bytes, size);
}

int fsync(int file) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    if (file >= 0 && file < kMostFiles && g_watched[file]) Step();
    return real(file);
}

int close(int file) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "close");
    if (file >= 0 && file < kMostFiles) g_watched[file] = 0;
    return real(file);
}

int rename(const char* from, const char* to) {
    static int (*real)(const char*, const char*);
    if (!real) real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    if (InSaveFolder(from) || InSaveFolder(to)) Step();
    return real(from, to);
}

int unlink(const char* path) {
    static int (*real)(const char*);
    if (!real) real = (int (*)(const char*))dlsym(RTLD_NEXT, "unlink");
    if (InSaveFolder(path)) Step();
    return real(path);
}

int remove(const char* path) {
    static int (*real)(const char*);
    if (!real) real = (int (*)(const char*))dlsym(RTLD_NEXT, "remove");
    if (InSaveFolder(path)) Step();
    return real(path);
}

int mkdir(const char* path, mode_t mode) {
    static int (*real)(const char*, mode_t);
    if (!real) real = (int (*)(const char*, mode_t))dlsym(RTLD_NEXT, "mkdir");
    if (InSaveFolder(path)) Step();
    return real(path, mode);
}
