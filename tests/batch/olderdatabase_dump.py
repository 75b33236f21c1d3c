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
out = {"version": db.execute("SELECT MAX(version) FROM schema_version").fetchone()[0], "tables": []}
for name in tables:
    columns = [r[1] for r in db.execute('PRAGMA table_info("%s")' % name)]
    rows = [list(r) for r in db.execute('SELECT * FROM "%s" ORDER BY rowid' % name)]
    out["tables"].append({"name": name, "columns": columns, "rows": rows})
json.dump(out, sys.stdout, separators=(",", ":"), ensure_ascii=False)
sys.stdout.write("\n")
