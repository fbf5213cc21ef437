"""What colony's screen must show, for the tests that read it from a terminal: the Linux and
Windows builds' in tmux (colony_process.py), the page's in its terminal (web_page_process.py).
A screen is terminal.Screen: rows of cells (char, fg, bg) with console colour numbers."""
import harness

BANNER = "Press ESC to save your mind [ EXIT ]"


def first_bacteria(n):
    """Letter and colour of the first n bacteria: the runtime's generator, never seeded."""
    state, out = 1, []

    def rand():
        nonlocal state
        state = (state * 214013 + 2531011) & 0xFFFFFFFF
        return (state >> 16) & 0x7FFF
    for _ in range(n):
        letter = chr(ord("A") + rand() % 26)
        out.append((letter, 1 + rand() % 15))
    return out


def births(screen):
    """Rows of the birth lines shown so far, in order from row 2. A line the console is still
    writing (Wine's writes it a character at a time) is not one yet: it needs its text up to
    the first digit, where a bacterium may have drawn a letter over any cell but the first
    since (as assert_status takes it)."""
    found = []
    for r in range(2, 21):
        if not _shows_birth(screen, r):
            break
        found.append(r)
    return found


def _shows_birth(screen, r):
    if screen.cell(r, 0).char != "c":
        return False
    for c, want in enumerate("clock = 0"):
        ch = screen.cell(r, c).char
        if not (ch == want or (want == "0" and ch.isdigit()) or (c >= 1 and ch.isupper())):
            return False
    return True


def key_rows(screen):
    """The status rows that hold a key line, in the order they were written (the rows rotate
    from row 2, and the tests write too few lines to come round)."""
    return [r for r in range(1, 21) if screen.text(r).startswith("K")]


def assert_first_letters(test, screen):
    """The letters and colours in the field are the first ones of the unseeded generator, the
    same in every build and every run: each bacterium born but the newest shows (the newest may
    not have drawn yet), and no other."""
    born = len(births(screen))
    seen = {(cell.char, colour(cell)) for row in screen.rows[1:26] for cell in row[1:61]
            if cell.char.isupper() and colour(cell) is not None}
    expected = first_bacteria(born + 1)
    test.assertLessEqual(set(expected[:born - 1]), seen)
    test.assertLessEqual(seen, set(expected))


def colour(cell):
    """The cell's console colour. Wine's console writes its default attribute, grey on black (7),
    as the terminal's own colours: such a cell reads as colour 7 there."""
    return 7 if cell.fg is None and harness.WIN32 else cell.fg


def status_shown(screen, r, text, attr):
    """Whether row r shows text from column 0 in attr, and if not, where not. A bacterium may
    have drawn a letter over any cell but the first since; '#' in text stands for a digit or
    nothing."""
    first = screen.cell(r, 0)
    if (first.char, colour(first)) != (text[0], attr):
        return False, "row %d: %r" % (r, screen.text(r))
    for c, want in enumerate(text):
        cell = screen.cell(r, c)
        ch, a = cell.char, colour(cell)
        drawn_over = ch.isupper() and 1 <= c <= 60 and a is not None
        ok = (ch == want and a == attr) or drawn_over or \
            (want == "#" and (ch.isdigit() and a == attr or ch == " "))
        if not ok:
            return False, "row %d column %d: %r in %r" % (r, c, ch, screen.text(r))
    return True, ""


def assert_status(test, screen, r, text, attr):
    """Row r shows text from column 0 in attr (status_shown)."""
    shown, where = status_shown(screen, r, text, attr)
    test.assertTrue(shown, where)


def check_field(test, screen):
    """Nothing outside the banner, the status rows and the field: capital letters only in the
    field, each in a colour; status text only from column 0 of rows 1..20."""
    for r, row in enumerate(screen.rows):
        for c, cell in enumerate(row):
            ch, attr = cell.char, cell.fg
            if ch == " ":
                continue
            where = "row %d column %d %r" % (r, c, ch)
            if r == 0:
                test.assertLess(c, len(BANNER), where)
            elif ch.isupper() and c >= 1:
                # A bacterium's letter.
                test.assertTrue(1 <= c <= 60 and 1 <= r <= 25, where)
                test.assertTrue(colour(cell) is not None and 1 <= colour(cell) <= 15, where)
            else:
                # Status text: rows 1..20, white or bright red, never past the field.
                test.assertTrue(1 <= r <= 20 and attr in (15, 12) and c <= 60, where)
