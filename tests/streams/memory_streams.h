// Streams over bytes in memory, for tests and fuzz targets: quick where the C library has
// them (fmemopen, open_memstream), temporary files elsewhere, so that the same code runs in
// the Windows build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// A binary stream that reads exactly size bytes of data and then meets the end of file; data
// must outlive it. Close it with fclose.
std::FILE* OpenBytes(const uint8_t* data, size_t size);

// A binary stream to write into, one at a time; CloseSink closes it and gives what it holds.
std::FILE* OpenSink();
std::string CloseSink(std::FILE* sink);
