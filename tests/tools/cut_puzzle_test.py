#!/usr/bin/env python3
"""tools/cut-puzzle's geometry and its refusals, on small shapes whose answers are known."""

import importlib.machinery
import os
import sys
import types
import unittest
import xml.etree.ElementTree as ET

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "cut-puzzle")
# The tool has no .py suffix, so it is loaded by hand into a module of its own.
cut = types.ModuleType("cut_puzzle")
cut.__file__ = TOOL
importlib.machinery.SourceFileLoader("cut_puzzle", TOOL).exec_module(cut)

SQUARE = [(0, 0), (10, 0), (10, 10), (0, 10)]
U_SHAPE = [(0, 0), (3, 0), (3, 7), (7, 7), (7, 0), (10, 0), (10, 10), (0, 10)]  # a notch 4 wide, 7 deep


def even_odd_area(polygons):
    """The area the polygons fill by the even-odd rule, for polygons that are apart or nested (a polygon
    inside an odd number of others is a hole)."""
    total = 0.0
    for poly in polygons:
        middle = (sum(p[0] for p in poly) / len(poly), sum(p[1] for p in poly) / len(poly))
        depth = sum(cut.inside(middle, other) for other in polygons if other is not poly)
        total += abs(cut.area(poly)) * (-1 if depth % 2 else 1)
    return total


class Areas(unittest.TestCase):
    def test_intersection_and_difference(self):
        cases = [
            # what, subject, clip, area of subject ∩ clip, area of subject − clip
            ("overlapping corner", SQUARE, [(5, 5), (15, 5), (15, 15), (5, 15)], 25, 75),
            ("clip inside: a hole", SQUARE, [(2, 2), (4, 2), (4, 4), (2, 4)], 4, 96),
            ("clip around", SQUARE, [(-5, -5), (20, -5), (20, 20), (-5, 20)], 100, 0),
            ("apart", SQUARE, [(20, 20), (30, 20), (30, 30)], 0, 100),
            ("a band across cuts it in two", SQUARE, [(3, -2), (6, -2), (6, 20), (3, 20)], 30, 70),
            ("a bar through a notched clip", [(-1, 2), (11, 2), (11, 4), (-1, 4)], U_SHAPE, 12, 12),
            ("corners on the clip's edges", [(5, -5), (15, 5), (5, 15), (-5, 5)], SQUARE, 100, 100),
        ]
        for what, subject, clip, meet, rest in cases:
            with self.subTest(what):
                self.assertAlmostEqual(even_odd_area(cut.clip_area(subject, clip)), meet, delta=0.3)
                self.assertAlmostEqual(even_odd_area(cut.clip_area(subject, clip, minus=True)), rest, delta=0.3)

    def test_lines_keep_only_their_parts_inside(self):
        cases = [
            ("across the notch", [(-1, 5), (11, 5)], False, U_SHAPE, [[(0, 5), (3, 5)], [(7, 5), (10, 5)]]),
            ("wholly inside", [(1, 9), (9, 9)], False, U_SHAPE, [[(1, 9), (9, 9)]]),
            ("wholly outside", [(20, 5), (30, 5)], False, SQUARE, []),
        ]
        for what, points, closed, clip, expected in cases:
            with self.subTest(what):
                got = [[(round(x, 6), round(y, 6)) for x, y in line] for line in cut.clip_lines(points, closed, clip)]
                self.assertEqual(got, expected)

    def test_a_closed_outline_cut_open_is_one_line_per_piece(self):
        # The square's outline through a band across it: two pieces of outline inside, not three.
        lines = cut.clip_lines(SQUARE, True, [(-1, -1), (5, -1), (5, 11), (-1, 11)])
        self.assertEqual(len(lines), 1)
        self.assertAlmostEqual(sum(cut.math.dist(a, b) for a, b in zip(lines[0], lines[0][1:])), 20)

    def test_growing_moves_every_edge_out(self):
        for what, poly in (("clockwise", SQUARE), ("anticlockwise", SQUARE[::-1])):
            with self.subTest(what):
                self.assertEqual(cut.box(cut.grow(poly, 2)), (-2, -2, 12, 12))


def source(art, pieces, extra_root=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100" data-game="test" {extra_root}>'
            '<defs><linearGradient id="g" x1="0%" x2="100%"><stop offset="0%" stop-color="#FFFFFF"/>'
            '<stop offset="100%" stop-color="#3FA9F5"/></linearGradient></defs>'
            f'<g id="art" stroke="#2B2B4A">{art}</g><g id="pieces">{pieces}</g></svg>')


HALVES = '<path id="left" d="M0 0H100V100H0Z"/><path id="right" d="M100 0H200V100H100Z"/>'


class Pieces(unittest.TestCase):
    def cut_source(self, text):
        path = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"cut-puzzle-test-{os.getpid()}.svg")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        try:
            return cut.Puzzle(path).files()
        finally:
            os.remove(path)

    def test_refuses_what_cannot_be_cut_cleanly(self):
        cases = [
            ("see-through across a cut",
             '<circle cx="100" cy="50" r="30" fill="#FF0000" opacity="0.5"/>', "see-through"),
            ("see-through group across a cut",
             '<g opacity="0.5"><circle cx="100" cy="50" r="30" fill="#FF0000"/></g>', "see-through"),
            ("gradient across a cut", '<rect x="50" y="10" width="100" height="80" fill="url(#g)"/>', "gradient"),
        ]
        for what, art, word in cases:
            with self.subTest(what):
                with self.assertRaises(cut.CutError) as caught:
                    self.cut_source(source(art, HALVES))
                self.assertIn(word, str(caught.exception))

    def test_accepts_what_stays_inside_or_only_bleeds(self):
        cases = [
            ("see-through inside one piece", '<circle cx="50" cy="50" r="20" fill="#FF0000" opacity="0.5"/>'),
            ("gradient reaching only the bleed", '<rect x="10" y="10" width="89" height="80" fill="url(#g)"/>'),
        ]
        for what, art in cases:
            with self.subTest(what):
                files, _ = self.cut_source(source(art, HALVES))
                self.assertIn("left.svg", files)

    def test_each_piece_says_its_place_and_the_halves_cover_the_picture(self):
        files, rows = self.cut_source(source('<rect x="0" y="0" width="200" height="100" fill="#8FD3FF" '
                                             'stroke="none"/>', HALVES))
        views = {name: view for name, view, _ in rows}
        # Grown by the bleed (3) into the neighbour, never past the picture's edge.
        self.assertEqual(views["left"], (0, 0, 103, 100))
        self.assertEqual(views["right"], (97, 0, 103, 100))
        self.assertIn('viewBox="97 0 103 100"', files["right.svg"])
        for name, (x0, x1) in (("left", (0, 103)), ("right", (97, 200))):
            with self.subTest(name):
                paths = list(ET.fromstring(files[f"{name}.svg"]).iter(f"{{{cut.SVG_NS}}}path"))
                self.assertEqual(len(paths), 1, "one fill, core and rim in one path")
                filled = [sub for sub, _ in cut.path_subpaths(paths[0].get("d"))]
                # Every point of the grown piece is filled (odd by the even-odd rule), none beyond it.
                gaps = [(x + 0.25, y + 0.25) for x in range(x0 - 2, x1 + 2) for y in range(0, 100, 3)
                        if (x0 <= x + 0.25 <= x1) != bool(sum(cut.inside((x + 0.25, y + 0.25), poly)
                                                              for poly in filled) % 2)]
                self.assertEqual(gaps, [])

    def painted(self, files, name):
        """(fill colour, polygons) of every filled path of a piece, outlines drawn as lines left out."""
        out = []
        for path in ET.fromstring(files[f"{name}.svg"]).iter(f"{{{cut.SVG_NS}}}path"):
            if path.get("fill") not in (None, "none"):
                out.append((path.get("fill"), [sub for sub, _ in cut.path_subpaths(path.get("d"))]))
        return out

    def test_what_reaches_into_a_piece_is_drawn_there_and_nothing_beyond(self):
        # Dots in one path, some in each half; an outline whose middle runs 1 unit outside the left piece's
        # grown edge (x = 104) but paints 3 units to each side.
        art = ('<path d="M20 50A5 5 0 1 0 30 50A5 5 0 1 0 20 50ZM170 50A5 5 0 1 0 180 50A5 5 0 1 0 170 50Z" '
               'fill="#FFFFFF" stroke="none"/><path d="M104 10V90" fill="none" stroke="#FF0000" stroke-width="6"/>')
        files, _ = self.cut_source(source(art, HALVES))
        cases = [
            # what, piece, colour, point, painted there
            ("a dot of the left half", "left", "#FFFFFF", (25, 50), True),
            ("a dot of the right half", "right", "#FFFFFF", (175, 50), True),
            ("no dot of the other half", "left", "#FFFFFF", (175, 50), False),
            ("the outline's edge inside the piece", "left", "#FF0000", (102, 50), True),
            ("nothing of it past the piece's edge", "left", "#FF0000", (103.5, 50), False),
            ("the whole outline in the neighbour", "right", "#FF0000", (106, 50), True),
        ]
        for what, piece, colour, point, expected in cases:
            with self.subTest(what):
                hits = sum(cut.inside(point, poly) for fill, polys in self.painted(files, piece) if fill == colour
                           for poly in polys)
                lines = [p for p in ET.fromstring(files[f"{piece}.svg"]).iter(f"{{{cut.SVG_NS}}}path")
                         if p.get("stroke") == colour and p.get("fill") == "none"]
                near_line = any(cut.point_segment_distance(point, a, b) <= 3 for p in lines
                                for sub, _ in cut.path_subpaths(p.get("d")) for a, b in zip(sub, sub[1:]))
                self.assertEqual(bool(hits % 2) or near_line, expected)

    def test_hidden_shapes_stop_short_of_the_edge(self):
        # A dark background under a light rectangle across the cut: in the left piece's rim only the light one.
        art = ('<rect x="0" y="0" width="200" height="100" fill="#1B1F3B" stroke="none"/>'
               '<rect x="50" y="20" width="100" height="60" fill="#FFFFFF" stroke="none"/>')
        files, _ = self.cut_source(source(art, HALVES))
        paths = list(ET.fromstring(files["left.svg"]).iter(f"{{{cut.SVG_NS}}}path"))
        dark = [sub for p in paths if p.get("fill") == "#1B1F3B" for sub, _ in cut.path_subpaths(p.get("d"))]
        self.assertFalse(any(cut.inside((102.5, 50), poly) for poly in dark) % 2,
                         "the dark background reaches the edge under the light shape")
        self.assertTrue(sum(cut.inside((102.5, 5), poly) for poly in dark) % 2,
                        "where nothing covers it, the background reaches the edge")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
