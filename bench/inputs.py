"""The benchmark's data, as the texts that the programs read. The same on every run."""

import math
import random

EAST, NORTH, SIDE = 500000.0, 4100000.0, 999.0


def elevation(x, y):
    return 100 + 20 * math.sin((x - EAST) / 90) * math.cos((y - NORTH) / 130)


def scattered(count, seed=1, margin=0.0):
    dice = random.Random(seed)
    return [(EAST + dice.uniform(margin, SIDE - margin), NORTH + dice.uniform(margin, SIDE - margin))
            for _ in range(count)]


def spot(x, y):
    return f"{x:.4f} {y:.4f} {elevation(x, y):.4f}"


def lines(rows):
    return "".join(row + "\n" for row in rows)


def point_file(points):
    return lines(spot(x, y) for x, y in points)


def qhull_file(points):
    """Relative to the site's corner: at map coordinates Qhull would merge most of the points."""
    return lines(["2", str(len(points))] + [f"{x - EAST:.4f} {y - NORTH:.4f}" for x, y in points])


def csv_file(points):
    return lines(["WKT,name"] + [f"POINT Z ({spot(x - EAST, y - NORTH)})," for x, y in points])


def edit_commands(count):
    added = [f"AP {spot(x, y)}" for x, y in scattered(count, seed=2, margin=20)]
    joined = [f"AL {x:.4f} {y:.4f} {x + 12:.4f} {y + 9:.4f}"
              for x, y in scattered(count, seed=3, margin=20)]
    return lines(added + joined)


def survey_walk(rows, per_row):
    """To and fro across the site."""
    def place(row, step):
        along = step if row % 2 == 0 else per_row - 1 - step
        return f"{EAST + 10 + along * 979 / per_row:.4f} {NORTH + 10 + row * 979 / rows:.4f}"
    return lines(place(row, step) for row in range(rows) for step in range(per_row))


def sections(count):
    def section(number):
        y = NORTH + 5 + number * 979 / count
        return f"S{number}\n{EAST + 1},{y:.4f}\n{EAST + SIDE - 1},{y + 7:.4f}"
    return lines(["GROUP", "ALL"] + [section(number) for number in range(count)])


def faults(count, vertices=20):
    return lines(["Faults"] + [("S" if i == 0 else " ") + spot(x + i, y + i % 2)
                               for x, y in scattered(count, seed=4) for i in range(vertices)])


def contour_drawing(size):
    """Wavy rings around the middle of the site, until the text has `size` bytes."""
    parts = ["  0\nSECTION\n  2\nENTITIES\n"]
    ring = written = 0
    while written < size:
        ring += 1
        text = f"  0\nPOLYLINE\n  8\nCONTOURS\n 66\n     1\n 70\n     1\n 30\n{ring / 4:.2f}\n"
        for i in range(500):
            angle = i * math.tau / 500
            radius = 20 + ring * 0.3 + 5 * math.sin(7 * angle)
            text += (f"  0\nVERTEX\n  8\nCONTOURS\n 10\n{EAST + 500 + radius * math.cos(angle):.6f}\n"
                     f" 20\n{NORTH + 500 + radius * math.sin(angle):.6f}\n 30\n{ring / 4:.2f}\n")
        parts.append(text + "  0\nSEQEND\n")
        written += len(parts[-1])
    return "".join(parts) + "  0\nENDSEC\n  0\nEOF\n"


def concave_fence():
    corners = [(100, 100), (900, 100), (900, 900), (600, 900), (500, 450), (400, 900), (100, 900)]
    return lines(f"{EAST + x} {NORTH + y}" for x, y in corners)
