/*
 * Wraps the system's dynamic loader: one call opens a library, the other looks up symbols through
 * the handle it returned.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

void* SharedLibrary::Open(const char* soname, const std::string& what, const std::string& advice,
                          std::string& error) {
    // RTLD_NOW makes unresolved symbols fail here, not at a later call.
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = what + " could not be loaded (" + (why ? why : soname) + "); " + advice;
    }
    return library;
}

void* SharedLibrary::Find(void* library, const char* name) {
    return dlsym(library, name);
}
