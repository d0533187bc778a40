// The event log: named event streams, each written to its own text file in the game directory, or
// to a debug window's text, with a severity threshold per stream.
#pragma once

#include <string>

namespace tovrik {

class TestingObject {
public:
};

}  // namespace tovrik
