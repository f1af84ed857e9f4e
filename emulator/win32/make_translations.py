#!/usr/bin/env python3
"""Turns the English translations (i18n/palimar_en.ts) into a C++ table of
{"Chinese source", "English translation"} pairs, sorted by source, for the Win32 programs.
usage: make_translations.py INPUT.ts OUTPUT.inc"""
import sys
import xml.etree.ElementTree as ElementTree


def literal(text):
    out = []
    for ch in text:
        if ch in '\\"':
            out.append("\\" + ch)
        elif ch == "\n":
            out.append("\\n")
        elif ch == "?":
            out.append("\\?")  # no trigraphs
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def main():
    pairs = {}
    for message in ElementTree.parse(sys.argv[1]).getroot().iter("message"):
        source = message.findtext("source") or ""
        translation = message.find("translation")
        if source and translation is not None and translation.text and translation.get("type") is None:
            pairs[source] = translation.text
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write("// Generated from palimar_en.ts by make_translations.py.\n")
        for source in sorted(pairs, key=lambda s: s.encode("utf-8")):
            out.write("{%s, %s},\n" % (literal(source), literal(pairs[source])))


if __name__ == "__main__":
    main()
