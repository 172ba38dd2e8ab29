// A private scratch folder in the project directory for rebuilt lists:
// "~tovlists-" and six random characters, made by mkdtemp and held by a
// shared flock on the folder for its life. Making one first clears the
// folders of the pattern that nobody holds, left by a run that was killed.
#pragma once

#include "tasks/api.h"

#include <string>

class HABLEN32_API ScratchListFolder {
public:
    ScratchListFolder();
    ~ScratchListFolder();  // removes the folder and what is left in it
    ScratchListFolder(const ScratchListFolder&) = delete;
    ScratchListFolder& operator=(const ScratchListFolder&) = delete;

    bool ok() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }  // ends with '/'

private:
    std::string path_;
    int fd_ = -1;
};
