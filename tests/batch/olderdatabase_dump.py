#!/usr/bin/env python3
"""Writes an SQLite database of the program as the older-database fixture: its schema version and,
for every table, its columns and rows as stored (dates as text, amounts as numbers).

    olderdatabase_dump.py <database.sqlite> > olderdatabase.json
"""
import json
import sqlite3
import sys

db = sqlite3.connect(sys.argv[1])
tables = [r[0] for r in db.execute(
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")]
version = db.execute("SELECT MAX(version) FROM schema_version").fetchone()[0]


def text(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


# A row a line, so that a new fixture reads as a diff.
sys.stdout.write('{"version":%d,"tables":[\n' % version)
for t, name in enumerate(tables):
    columns = [r[1] for r in db.execute('PRAGMA table_info("%s")' % name)]
    rows = [list(r) for r in db.execute('SELECT * FROM "%s" ORDER BY rowid' % name)]
    sys.stdout.write('{"name":%s,"columns":%s,"rows":[' % (text(name), text(columns)))
    sys.stdout.write(",".join("\n" + text(row) for row in rows))
    sys.stdout.write("]}%s\n" % ("," if t + 1 < len(tables) else ""))
sys.stdout.write("]}\n")
