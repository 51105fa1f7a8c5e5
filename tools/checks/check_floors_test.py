#!/usr/bin/env python3
"""Runs the floor check on small trees of its own."""

import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_floors  # noqa: E402


class FloorCheck(unittest.TestCase):
    def problems(self, files):
        with tempfile.TemporaryDirectory() as folder:
            src = pathlib.Path(folder)
            for name, includes in files.items():
                (src / name).parent.mkdir(parents=True, exist_ok=True)
                (src / name).write_text("".join(f'#include "{include}"\n' for include in includes), encoding="utf-8")
            return list(check_floors.find_problems(src))

    def test_two_folders_of_one_floor_may_include_each_other_in_one_direction_only(self):
        one_way = {"match/table.h": [], "match_screens/result.h": ["match/table.h"]}
        self.assertEqual(self.problems(one_way), [])
        both_ways = {**one_way, "match/table.cpp": ["match/table.h", "match_screens/result.h"]}
        self.assertEqual(
            self.problems(both_ways),
            ["src/match/ and src/match_screens/ include each other: src/match/table.cpp includes "
             "match_screens/result.h, and src/match_screens/result.h includes match/table.h"])

    def test_an_include_points_down_or_stays_on_its_floor(self):
        self.assertEqual(self.problems({"core/hub.h": ["match/table.h"], "match/table.h": []}),
                         ["src/core/hub.h: match/table.h is on a higher floor"])
        self.assertEqual(self.problems({"core/hub.h": ["../match/table.h"]}),
                         ["src/core/hub.h: ../match/table.h is not a path from src/"])

    def test_headers_do_not_include_each_other(self):
        [problem] = self.problems({"core/a.h": ["core/b.h"], "core/b.h": ["core/a.h"]})
        self.assertTrue(problem.startswith("headers include each other: "), problem)


if __name__ == "__main__":
    unittest.main()
