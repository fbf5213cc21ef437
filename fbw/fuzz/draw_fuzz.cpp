// The drawing primitives with any coordinates, lengths, angles and colours, into a small
// framebuffer with guard words on both sides: nothing is stored outside the framebuffer, and a
// gradient line stores exactly what the line drawn step by step through FbwPutPixel stores.
//
// Input: an operation byte, a flags byte, the framebuffer's width and height (1 to 64), the
// word the pixels start as, then the operation's arguments.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fbw/draw.h"
#include "fbw_window.h"
#include "fuzz_bytes.h"
#include "line_oracle.h"

namespace {

const size_t guardWords = 16;
const FbwColour guard = 0x5A5A5A5A;
// Lines of more steps than this are only checked for stores outside the framebuffer: the step
// by step line costs one store per step.
const int64_t oracleSteps = 1 << 14;

struct Canvas {
    std::vector<FbwColour> memory;
    int32_t width;
    int32_t height;
};

void Start(Canvas* canvas, int32_t width, int32_t height, FbwColour fill) {
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    canvas->width = width;
    canvas->height = height;
    canvas->memory.assign(guardWords + pixels + guardWords, guard);
    for (size_t i = 0; i < pixels; ++i) {
        canvas->memory[guardWords + i] = fill;
    }
    FbwAttachPixels(canvas->memory.data() + guardWords, width, height);
}

void CheckGuards(const Canvas& canvas) {
    FbwDetachPixels();
    const size_t pixels = static_cast<size_t>(canvas.width) * static_cast<size_t>(canvas.height);
    for (size_t i = 0; i < guardWords; ++i) {
        if (canvas.memory[i] != guard || canvas.memory[guardWords + pixels + i] != guard) {
            std::abort(); // stored outside the framebuffer
        }
    }
}

// Coordinates near the framebuffer (16 bits, a quarter of their range) when the flag asks for
// them, so that most lines are short enough to compare step by step; anywhere otherwise.
int32_t Coordinate(FuzzBytes* bytes, bool nearby) {
    return nearby ? static_cast<int32_t>(Take<int16_t>(bytes)) / 4 : Take<int32_t>(bytes);
}

void Line(FuzzBytes* bytes, bool nearby, int32_t width, int32_t height, FbwColour fill) {
    const int32_t x0 = Coordinate(bytes, nearby);
    const int32_t y0 = Coordinate(bytes, nearby);
    const int32_t x1 = Coordinate(bytes, nearby);
    const int32_t y1 = Coordinate(bytes, nearby);
    const FbwColour colour0 = Take<uint32_t>(bytes);
    const FbwColour colour1 = Take<uint32_t>(bytes);

    Canvas drawn;
    Start(&drawn, width, height, fill);
    DrawGradientLine(x0, y0, x1, y1, colour0, colour1);
    CheckGuards(drawn);
    if (LineSteps(x0, y0, x1, y1) > oracleSteps) {
        return;
    }
    Canvas stepped;
    Start(&stepped, width, height, fill);
    DrawLineStepByStep(x0, y0, x1, y1, colour0, colour1);
    CheckGuards(stepped);
    if (drawn.memory != stepped.memory) {
        std::abort(); // the line differs from the line drawn step by step
    }
}

void Shape(FuzzBytes* bytes, int operation, bool nearby, int32_t width, int32_t height,
           FbwColour fill) {
    const int32_t x = Coordinate(bytes, nearby);
    const int32_t y = Coordinate(bytes, nearby);
    const int32_t a = Coordinate(bytes, nearby);
    const int32_t b = Coordinate(bytes, nearby);
    const int32_t length = Coordinate(bytes, nearby);
    const double angle = Take<double>(bytes);
    const double headAngle = Take<double>(bytes);
    const FbwColour colour0 = Take<uint32_t>(bytes);
    const FbwColour colour1 = Take<uint32_t>(bytes);
    const FbwColour colour2 = Take<uint32_t>(bytes);

    Canvas drawn;
    Start(&drawn, width, height, fill);
    switch (operation) {
    case 1:
        DrawArrow(x, y, length, a, angle, headAngle, colour0, colour1);
        break;
    case 2:
        DrawArrowTo(x, y, a, b, length, headAngle, colour0);
        break;
    default:
        DrawNeedle(x, y, length, a, b, colour0, colour1, colour2, angle);
        break;
    }
    CheckGuards(drawn);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes bytes = {data, size, 0};
    const int operation = Take<uint8_t>(&bytes) % 4;
    const bool nearby = (Take<uint8_t>(&bytes) & 1) != 0;
    const int32_t width = Take<uint8_t>(&bytes) % 64 + 1;
    const int32_t height = Take<uint8_t>(&bytes) % 64 + 1;
    const FbwColour fill = Take<uint32_t>(&bytes);
    if (operation == 0) {
        Line(&bytes, nearby, width, height, fill);
    } else {
        Shape(&bytes, operation, nearby, width, height, fill);
    }
    return 0;
}
