// Values taken one after the other from a fuzz input; past its end every value is 0, so any
// input, however short, spells a whole case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

struct FuzzBytes {
    const uint8_t* data;
    size_t size;
    size_t at;
};

template <typename T> T Take(FuzzBytes* bytes) {
    T value;
    unsigned char raw[sizeof(T)] = {};
    const size_t left = bytes->size - bytes->at;
    const size_t count = left < sizeof raw ? left : sizeof raw;
    if (count > 0) {
        std::memcpy(raw, bytes->data + bytes->at, count);
    }
    bytes->at += count;
    std::memcpy(&value, raw, sizeof value);
    return value;
}
