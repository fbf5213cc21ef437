"""A terminal's screen drawn as a picture, as scripts/run keeps colony's: every cell in its
place, its character in its colour on its background."""
import unittest

import terminal

# Two rows as capture-pane -e writes them: colours carry over the row's end.
CAPTURE = ("\x1b[92m\x1b[40mAB\x1b[39m  \x1b[94mC\n"
           "D\x1b[0m \x1b[38;5;196m\x1b[48;5;21mE")
COLUMNS, ROWS = 6, 3


def colours_in(image, column, row, cell):
    """The colours of one cell's pixels."""
    width, height = cell
    return {image.getpixel((column * width + x, row * height + y))
            for x in range(width) for y in range(height)}


class Picture(unittest.TestCase):
    def test_each_cell_in_its_colours(self):
        image = terminal.picture(terminal.parse(CAPTURE), COLUMNS, ROWS)
        self.assertEqual(image.mode, "RGB")
        width, height = image.size
        self.assertEqual((width % COLUMNS, height % ROWS), (0, 0))
        cell = (width // COLUMNS, height // ROWS)
        black, grey = terminal.CONSOLE_RGB[0], terminal.CONSOLE_RGB[7]
        bright_green, bright_blue = terminal.CONSOLE_RGB[10], terminal.CONSOLE_RGB[9]
        # (column, row): the colour the character shows in, and the background.
        cases = {
            (0, 0): (bright_green, black), (1, 0): (bright_green, black),
            (4, 0): (bright_blue, black),
            (0, 1): (bright_blue, black),  # carried over from the row before
            (2, 1): ((255, 0, 0), (0, 0, 255)),  # the 256-colour palette's red on blue
        }
        for (column, row), (ink, paper) in cases.items():
            with self.subTest(column=column, row=row):
                seen = colours_in(image, column, row, cell)
                self.assertIn(ink, seen)
                self.assertIn(paper, seen)
                # Nothing but the two and the blend of their edges.
                for colour in seen:
                    self.assertTrue(all(min(i, p) <= c <= max(i, p)
                                        for c, i, p in zip(colour, ink, paper)), colour)
        # Blanks and the cells past a row's end are the console's black, with no ink.
        for column, row in ((2, 0), (3, 0), (5, 0), (1, 1), (5, 1), (0, 2), (5, 2)):
            self.assertEqual(colours_in(image, column, row, cell), {black}, (column, row))
        self.assertNotIn(grey, colours_in(image, 0, 0, cell))


if __name__ == "__main__":
    unittest.main()
