"""The needle field's look, read from needlefield/look.h, the one place it stands: the title,
sizes, clear value, grid, needle, colours, blend distance, figure and pause, as module
attributes under the header's own names (look.title, look.framebufferWidth, ...), plus the
grid positions and the background colour derived from them.

The header keeps one `const TYPE NAME = LITERAL;` per line for this reader: a decimal or
hexadecimal integer, a decimal number with a point, or a plain string. A line with anything
else (an expression) is left to C++ and not read here.

As a command, prints one value: look.py NAME
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HEADER = os.path.join(ROOT, "needlefield", "look.h")

_CONSTANT = re.compile(r"^const\s+\w+\s+(\w+)(?:\[\])?\s*=\s*(.+?);\s*(?://.*)?$")


def _literal(text):
    if re.fullmatch(r'"[^"\\]*"', text):
        return text[1:-1]
    if re.fullmatch(r"0[xX][0-9a-fA-F]+", text):
        return int(text, 16)
    if re.fullmatch(r"-?[0-9]+", text):
        return int(text)
    if re.fullmatch(r"-?[0-9]+\.[0-9]*", text):
        return float(text)
    return None


def read(path=HEADER):
    """{name: value} of every constant in the header whose value is a literal."""
    values = {}
    with open(path) as f:
        for line in f:
            match = _CONSTANT.match(line.strip())
            if match:
                value = _literal(match.group(2))
                if value is not None:
                    values[match.group(1)] = value
    return values


_values = read()
_values["grid"] = list(range(_values["gridFirst"], _values["gridBound"] + 1,
                             _values["gridStep"]))
_values["background"] = (_values["clearValue"],) * 3
globals().update(_values)

if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: look.py NAME")
    if sys.argv[1] not in _values:
        sys.exit("look.py: %s: no such constant in %s" % (sys.argv[1], HEADER))
    print(_values[sys.argv[1]])
