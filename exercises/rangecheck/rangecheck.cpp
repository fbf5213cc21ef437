// rangecheck: runs an index from 0 to 10 over a range-checked array of 8 elements, storing 2
// into each element and printing each index. The check stops the program at index 8, the
// first past the end, with a message on standard error naming the array's size, the index and
// the line that created the array, and exit status 1:
//   stdout: the lines 0 to 7
//   stderr: RANGE CHECK ERROR: n=8 i=8 (array was allocated at line 39)
// The creating statement passes its own line (__LINE__); the process tests hold it to line 39,
// the line users of this program have been shown: keep it there when editing above it.
//
// The loop runs past the end on purpose, so the release after it never runs. The check ends
// the program through the runtime's normal exit, which flushes standard output: the index
// lines reach a file or a pipe as surely as a console, and when they cannot be written, a
// second line on standard error says so.
#include <cstdio>
#include <cstdlib>

#include "checked_array.h"
#include "standard_streams.h"

namespace {

const int elementCount = 8; // elements of the demo array

// Indices the loop runs over: 0 to 10, three past the last element.
const int indexCount = 11;

// Value stored into every element the loop reaches.
const int storedValue = 2;

// Runs inside the check's exit, before the runtime closes the streams; the status stays 1.
void ReportLostOutput() {
    EndRun("rangecheck", NoteStreamErrors());
}

} // namespace

int main() {
    std::atexit(ReportLostOutput);
    CheckedArray a(elementCount, __LINE__);
    for (int i = 0; i < indexCount; i++) {
        a[i] = storedValue;
        PrintOut("%d\n", i);
    }
    return 0;
}
