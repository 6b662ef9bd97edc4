#pragma once
// Reads one MS-NRBF stream into an NrbfGraph. Every record type that can make
// up an object graph is understood; remoting messages (method calls and
// returns) are refused. Every length and count is checked against the bytes
// left, nesting is bounded and the total number of values is bounded by the
// stream's size, so a damaged stream gives NrbfError, never a crash, a hang or
// an unbounded allocation.

#include "core/nrbf/NrbfGraph.h"

#include <stdexcept>
#include <string>
#include <string_view>

class NrbfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

NrbfGraph ReadNrbf(std::string_view bytes);
