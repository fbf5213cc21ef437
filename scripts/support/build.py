"""What a build tells the scripts about itself: the file seven-build.txt that CMake writes into
every build folder (cmake/build_file.cmake), one `key=value` a line.

  info = build.read("build/native")        # a build folder, or the file itself
  info.target, info.python, info.runner    # "native" or "win32"; "" where the build has none
  info.programs                            # {name: executable} for the seven programs
  info.kinds                               # {name: kind}: window, screen, console or streams
  info.helpers                             # {name: executable} of the test helpers it built

As a command, prints one value: build.py FOLDER KEY (e.g. program.primes, python, programs).
"""
import os
import sys

FILE = "seven-build.txt"


class Build:
    def __init__(self, values):
        self.values = values
        self.target = values.get("target", "")
        self.python = values.get("python", "")
        self.runner = values.get("runner", "")
        self.programs = {k[len("program."):]: v for k, v in values.items()
                         if k.startswith("program.")}
        self.kinds = {k[len("kind."):]: v for k, v in values.items() if k.startswith("kind.")}
        self.helpers = {k[len("helper."):]: v for k, v in values.items()
                        if k.startswith("helper.")}


def read(path):
    """The build whose folder (or seven-build.txt) path names."""
    if os.path.isdir(path):
        path = os.path.join(path, FILE)
    values = {}
    with open(path) as f:
        for line in f:
            key, sep, value = line.rstrip("\n").partition("=")
            if sep:
                values[key] = value
    return Build(values)


def main(argv):
    if len(argv) != 3:
        print("usage: build.py FOLDER KEY", file=sys.stderr)
        return 2
    info = read(argv[1])
    if argv[2] == "programs":
        print(" ".join(info.programs))
        return 0
    if argv[2] not in info.values:
        print("build.py: %s: no such key" % argv[2], file=sys.stderr)
        return 1
    print(info.values[argv[2]])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
