// The copying loop of echotwice, over any pair of streams.
#pragma once

#include <cstddef>
#include <cstdio>

// Copies in to out, every byte twice, each pair preceded by the line "....", until the
// end-of-file indication (end of input or a read error) or the first failed write: once out
// has failed, the rest of the copy would be lost as well. Both loops go through the streams,
// so a text-mode stream's line-end translation applies to them alike, and their output is the
// same byte for byte. Neither reports: the caller reads the streams' error indicators.

// One character at a time: what someone typing sees echoed line by line.
void EchoTwiceByCharacter(std::FILE* in, std::FILE* out);

// By blocks: the same output without a library call per character, for files and pipes. Each
// block is what one read of the input returned (at most echoTwiceBlock bytes), never more than
// has arrived: input that a slow writer has sent so far is passed on at once.
void EchoTwiceByBlock(std::FILE* in, std::FILE* out);

// The most bytes EchoTwiceByBlock takes at a time; also the input buffer the program gives
// standard input, so that a file is read in blocks this large.
const size_t echoTwiceBlock = 64 * 1024;

// The block loop taking at most block bytes at a time (1 to echoTwiceBlock; other values read
// echoTwiceBlock): EchoTwiceByBlock with the block boundaries moved, for tests.
void EchoTwiceInBlocksOf(std::FILE* in, std::FILE* out, size_t block);

// Port: whether the stream is a terminal or console that a person types into.
bool IsInteractive(std::FILE* stream);

// Port: how many bytes the stream holds in its buffer, read from the input but not yet taken:
// what a read of them returns without waiting.
size_t BufferedInput(std::FILE* stream);
