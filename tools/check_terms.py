#!/usr/bin/env python3
"""Lists every localisation term a language lacks, and every stray term it holds.

English (assets/localisation/English.json) is the reference: each other table should
hold the same keys. Tables are read as strictly as the game reads them (duplicate keys,
wrong types and empty texts are errors). Exits 1 when any table is faulty or any term
is missing or stray, so it can gate a commit.

    tools/check_terms.py [--assets DIR]
"""
import argparse
import json
import pathlib
import sys

REFERENCE = "English"


def no_duplicates(pairs):
    seen = {}
    for key, value in pairs:
        if key in seen:
            raise ValueError(f"duplicate key '{key}'")
        seen[key] = value
    return seen


def read_table(path):
    try:
        doc = json.loads(path.read_text(encoding="utf-8"), object_pairs_hook=no_duplicates)
    except (ValueError, UnicodeDecodeError) as e:
        raise ValueError(f"{path}: {e}") from None
    if not isinstance(doc, dict) or set(doc) != {"Language", "Terms"}:
        raise ValueError(f"{path}: must be an object with exactly 'Language' and 'Terms'")
    if doc["Language"] != path.stem:
        raise ValueError(f"{path}: field 'Language' is '{doc['Language']}' but the file names '{path.stem}'")
    terms = doc["Terms"]
    if not isinstance(terms, dict):
        raise ValueError(f"{path}: field 'Terms' must be an object of texts")
    for key, text in terms.items():
        if not key or not isinstance(text, str) or not text:
            raise ValueError(f"{path}: field 'Terms.{key}' must be a non-empty string")
    return terms


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=pathlib.Path(__file__).resolve().parent.parent / "assets")
    folder = pathlib.Path(parser.parse_args().assets) / "localisation"
    tables, faults = {}, 0
    for path in sorted(folder.glob("*.json")):
        try:
            tables[path.stem] = read_table(path)
        except ValueError as e:
            print(f"error: {e}")
            faults += 1
    if REFERENCE not in tables:
        print(f"error: {folder}: no {REFERENCE} table")
        return 1
    reference = tables[REFERENCE]
    for language, terms in tables.items():
        missing = sorted(set(reference) - set(terms))
        stray = sorted(set(terms) - set(reference))
        for term in missing:
            print(f"{language}: missing {term}")
        for term in stray:
            print(f"{language}: stray {term} (not in {REFERENCE})")
        faults += len(missing) + len(stray)
        print(f"{language}: {len(terms)} of {len(reference)} terms")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
