// Test support: every test runs in a suite home of its own, a fresh temporary
// directory that also holds the runtime folder of the broadcast sockets, so
// tests never see each other's files or messages.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace lltest {

// A fresh directory, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }  // ends with '/'
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// Points TOV_HOME and XDG_RUNTIME_DIR at a fresh temporary directory for the
// length of a test.
class SuiteHomeTest : public ::testing::Test {
protected:
    SuiteHomeTest();
    ~SuiteHomeTest() override;
    const std::string& home() const { return home_.path(); }
    std::string homeFile(const std::string& name) const { return home_ / name; }

private:
    TempDir home_;
    std::string oldHome_, oldRuntime_;
    bool hadHome_ = false, hadRuntime_ = false;
};

// Makes a directory the current one for its life, as every program of the
// suite works in its home, then returns to the one before.
class InDirectory {
public:
    explicit InDirectory(const std::string& dir);
    ~InDirectory();
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    std::string old_;
};

// Whole-file helpers for fixtures and checks.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// The lines of the suite's log, without their CR LF.
std::vector<std::string> LogLines();

// A local civil time as the suite's clock counts it.
std::time_t LocalTime(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
// Fixes the suite's clock (TOV_SetNow) at a local civil time.
void SetLocalNow(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);

// The path of a program built into the suite's bin folder.
std::string binPath(const std::string& program);

// Runs a program with arguments (no shell) and returns its exit status, or -1.
int runProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace lltest
