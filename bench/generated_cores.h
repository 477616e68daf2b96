// A generated core database for the adviser's benchmarks: the shipped cores with plain Latin
// names, each in steps of its size, with its set's winding space scaled alike.
#pragma once

#include "persist/file_system.h"

namespace zaverin::bench {

// The shipped data with a core database of `count` cores (and their sets' winding space).
MemoryFileSystem GeneratedCoreData(int count);

}  // namespace zaverin::bench
