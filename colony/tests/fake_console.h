// A console for the tests: Select leaves a marker "\x01x,y,attr\x02" in the output stream,
// so a captured stream shows where and in what attribute each text was written, and key
// events come from a script.
#pragma once

#include <string>
#include <vector>

#include "console.h"

// Runs hook inside the calling thread's next Select, after its marker: a test's way to act while
// that thread is half-way through a Write.
void InNextSelect(void (*hook)());

// The events ReadKeyEvent hands out, in order; after the last it reports the end of input.
void ScriptKeys(const std::vector<KeyEvent>& events);

// One Write as seen in the stream: its cell, its attribute and its text.
struct Piece {
    int x, y, attr;
    std::string text;
};

// Splits a captured stream at the markers. Text before the first marker is dropped.
std::vector<Piece> Pieces(const std::string& stream);

// Points the writer at a fresh file; call before any thread writes.
void CaptureOutput();
// Everything that has reached the file so far, read through a handle of its own while holding
// the lock so that no Write is half-way. The writer's stream is not flushed here: text a Write
// left in the stream's buffer does not show.
std::string Captured();
// Closes and removes the file; call once no thread writes any more.
void ReleaseOutput();
