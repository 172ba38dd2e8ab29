// The scanner of connection scripts: a deterministic pass over the file's
// bytes (folded to lower case outside string literals) that hands the parser
// one token at a time, with the line it ended on.
#pragma once

#include "comms/tamrix32/internal/code.h"

#include <string_view>

namespace ll {

struct ScriptToken {
    int kind;  // a parser token, a character, or 0 at the end
    int32_t number = 0;
    const std::string* text = nullptr;
    Symbol* symbol = nullptr;
};

class ScriptScanner {
public:
    ScriptScanner(std::string_view bytes, ScriptFile& file) : bytes_(bytes), file_(file) {}
    ScriptToken next();
    int line() const { return line_; }  // new lines read so far, from 1
    // A token past 255 characters was met (and reported): the file does not run.
    bool overflowed() const { return overflowed_; }

private:
    int peek(std::size_t ahead = 0) const;
    int lower(std::size_t ahead = 0) const;
    ScriptToken word();
    ScriptToken literal();
    ScriptToken overflow();

    std::string_view bytes_;
    std::size_t at_ = 0;
    int line_ = 1;
    bool overflowed_ = false;
    ScriptFile& file_;
};

}  // namespace ll
