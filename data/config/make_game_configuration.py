#!/usr/bin/env python3
"""Builds GameConfiguration.json from the per-sheet files in sheets/.

Each sheets/<name>.json is a list of rows; a row maps a column to its value.
A value becomes the archive cell {"_value": value}; a value written as
{"_key": "name"} stays a value-map reference. The result keeps the archive's
cell format, one cell per line. Run it after editing a sheet; the
configuration tests check that the file is current.
"""

import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent


def cell(value):
    if isinstance(value, dict) and set(value) == {"_key"}:
        return value
    return {"_value": value}


def dump(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def build():
    lines = ["{", ' "gameConfig": {']
    sheets = sorted((HERE / "sheets").glob("*.json"))
    for s, path in enumerate(sheets):
        rows = json.loads(path.read_text(encoding="utf-8"))
        lines.append(f'  {dump(path.stem)}: [')
        for r, row in enumerate(rows):
            cells = [f'    {dump(column)}: {dump(cell(value))}' for column, value in row.items()]
            row_text = "   {\n" + ",\n".join(cells) + "\n   }" if cells else "   {}"
            lines.append(row_text + ("," if r + 1 < len(rows) else ""))
        lines.append("  ]" + ("," if s + 1 < len(sheets) else ""))
    lines += [" }", "}", ""]
    return "\n".join(lines)


if __name__ == "__main__":
    (HERE / "GameConfiguration.json").write_text(build(), encoding="utf-8")
    sys.exit(0)
