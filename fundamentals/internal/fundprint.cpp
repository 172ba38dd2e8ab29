// FUNDDATA.TXT and the viewer's start. The file is rewritten whole each time;
// the viewer is a new process every time, never started through a shell.
#include "fundamentals/internal/fundprint.h"

#include "market/quieterrors.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/launch.h"

namespace ll::fund {

bool WriteFundamentalsText(const std::string& path, const std::vector<std::string>& texts,
                           const std::vector<std::string>& lines) {
    QuietErrors quiet;
    TOV_Delete(path.c_str());
    const int handle = TOV_Open(path.c_str(), TOV_MODE_CREATE);
    if (handle <= 0) return false;
    std::string bytes;
    for (const std::string& text : texts) bytes += text.substr(0, 79) + "\r\n\r\n";
    for (const std::string& line : lines) bytes += line + "\r\n";
    const bool written =
        TOV_Write(handle, bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
    TOV_Close(handle);
    return written;
}

std::string PrintCommandLine(const std::string& path) {
    if (path.find(' ') != std::string::npos) return std::string("/p ") + kPrintFile + " Fundamental Data";
    // The viewer reads a '/' after a blank as a switch; written with the
    // suite's own separator the path opens all the same.
    std::string file = path;
    for (char& c : file)
        if (c == '/') c = '\\';
    return "/p " + file + " Fundamental Data";
}

void StartPrintViewer(const std::string& path) {
    const std::string folder = ProgramFolder();
    if (!folder.empty()) StartDetached(folder + "/tambur32", {PrintCommandLine(path)});
}

}  // namespace ll::fund
