#!/usr/bin/env python3
"""Prints the spoken texts of the voiced pins, one pin per line:

    audio1 <TAB> digest <TAB> title <TAB> body line <TAB> body line ...

The pins come from the pins file (items with an audio1 attribute); each text is
"Title||Body" from the "Pins" group of a language file, or, with --pinyin, from
a file of "pin id <TAB> title||body" lines. A literal backslash-n in a text
splits it into lines, which the speaker separates with a pause.

With --pinyin and --check-against LANGUAGE_FILE, every pinyin text must have
one syllable (a token ending in its tone digit 1-5) per Han character of the
matching text, so a pinyin line cannot silently drift from the text it reads.
Problems go to stderr and make the exit status 1.

The digest is the SHA-256 (hex) of what the clip is made from, so that a clip
can be told apart from a clip of another text:

    language "\n" voice "\n" shown text "\n" [spoken text "\n"]

where voice is the --voice line (the synthesiser's settings), the shown text is
the pin's text as the app shows it (backslash-n pairs made line breaks) and the
spoken text, for a language read from a pinyin file, is that file's text.
"""

import argparse
import hashlib
import re
import sys
import xml.etree.ElementTree as ElementTree

SEPARATOR = "||"
LINE_BREAK = "\\n"
HAN = re.compile(r"[\u3400-\u4dbf\u4e00-\u9fff]")
SYLLABLE = re.compile(r"[a-zü:]+[1-5]", re.IGNORECASE)


def voiced_pins(items_path):
    """(pin id, text id, audio1) of every item that has a voice-over."""
    pins = []
    for item in ElementTree.parse(items_path).getroot().iter("item"):
        audio = item.get("audio1")
        if audio:
            pins.append((item.get("id"), item.get("textId"), audio))
    return pins


def pin_texts_from_language_file(path):
    """text id -> "Title||Body" from the Pins group, as the file writes it."""
    texts = {}
    for group in ElementTree.parse(path).getroot().iter("Pins"):
        for text in group.iter("text"):
            texts[text.get("id")] = "".join(text.itertext())
    return texts


def pin_texts_from_pinyin_file(path):
    """pin id -> "title||body" from "id<TAB>text" lines."""
    texts = {}
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if not line.strip():
                continue
            pin_id, tab, text = line.partition("\t")
            if not tab:
                raise SystemExit(f"{path}:{number}: expected 'id<TAB>text'")
            texts[pin_id] = text
    return texts


def digest(language, voice, shown, spoken):
    parts = [language, voice, shown.replace(LINE_BREAK, "\n")] + ([spoken] if spoken is not None else [])
    return hashlib.sha256("".join(part + "\n" for part in parts).encode("utf-8")).hexdigest()


def spoken_lines(text):
    title, separator, body = text.partition(SEPARATOR)
    if not separator:
        title, body = "", title
    body_lines = [part.strip() for part in body.split(LINE_BREAK)]
    return [title.replace(LINE_BREAK, " ").strip()] + [line for line in body_lines if line]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--items", required=True, help="the pins file")
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--texts", help="a language file")
    source.add_argument("--pinyin", help="a pinyin file keyed by pin id")
    parser.add_argument("--check-against", help="language file the pinyin reads (needed with --pinyin)")
    parser.add_argument("--language", required=True, help="language code, part of the digest")
    parser.add_argument("--voice", required=True, help="the synthesiser's settings, part of the digest")
    args = parser.parse_args()

    if args.texts:
        texts, key = pin_texts_from_language_file(args.texts), 1
        originals = texts
    else:
        if not args.check_against:
            parser.error("--pinyin needs --check-against")
        texts, key = pin_texts_from_pinyin_file(args.pinyin), 0
        originals = pin_texts_from_language_file(args.check_against)

    problems = 0
    for pin in voiced_pins(args.items):
        text = texts.get(pin[key])
        if not text.strip():
            print(f"pin '{pin[0]}': no text '{pin[key]}'", file=sys.stderr)
            problems += 1
            continue
        original = originals.get(pin[1], "")
        if args.pinyin:
            han, syllables = len(HAN.findall(original)), len(SYLLABLE.findall(text))
            if han != syllables:
                print(f"pin '{pin[0]}': {syllables} pinyin syllables for {han} characters",
                      file=sys.stderr)
                problems += 1
        spoken = text if args.pinyin else None
        print("\t".join([pin[2], digest(args.language, args.voice, original, spoken)] + spoken_lines(text.strip())))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
