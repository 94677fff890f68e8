#!/usr/bin/env python3
"""Prints the spoken texts of the voiced pins and games, one clip per line:

    clip <TAB> digest <TAB> title <TAB> body line <TAB> body line ...

The pins come from the pins file (items with an audio1 attribute; the clip is
the audio1); each text is "Title||Body" from the "Pins" group of a language
file, or, with --pinyin, from a file of "clip <TAB> title||body" lines. A
literal backslash-n in a text splits it into lines, which the speaker separates
with a pause.

With --voiced-games and --game-texts (the games language file) the games' clips
follow, as the list file (tools/voiceover/voiced-games.txt) names them:

    instructions <game>                  clip <game>, text Instructions/<game>
    pieces <folder> <group> <piece> ...  clip <folder>/<piece>, text <group>/<piece>

A pinyin file keys these by their clip.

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


def voiced_games(path):
    """(clip, group, text id) of every game clip the list file names."""
    clips = []
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if words[0] == "instructions" and len(words) == 2:
                clips.append((words[1], "Instructions", words[1]))
            elif words[0] == "pieces" and len(words) > 3:
                clips += [(f"{words[1]}/{piece}", words[2], piece) for piece in words[3:]]
            else:
                raise SystemExit(f"{path}:{number}: expected 'instructions GAME' or 'pieces FOLDER GROUP PIECE...'")
    return clips


def group_texts_from_language_file(path):
    """(group, text id) -> text, from every group of the file."""
    texts = {}
    for group in ElementTree.parse(path).getroot().find("Texts"):
        for text in group.iter("text"):
            texts[(group.tag, text.get("id"))] = "".join(text.itertext())
    return texts


def pin_texts_from_pinyin_file(path):
    """clip of a pin or a game -> "title||body" from "clip<TAB>text" lines."""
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
    source.add_argument("--pinyin", help="a pinyin file keyed by clip")
    parser.add_argument("--check-against", help="language file the pinyin reads (needed with --pinyin)")
    parser.add_argument("--language", required=True, help="language code, part of the digest")
    parser.add_argument("--voice", required=True, help="the synthesiser's settings, part of the digest")
    parser.add_argument("--voiced-games", help="the list of voiced game clips")
    parser.add_argument("--game-texts", help="the games language file the game clips say")
    args = parser.parse_args()

    if args.texts:
        texts, key = pin_texts_from_language_file(args.texts), 1
        originals = texts
    else:
        if not args.check_against:
            parser.error("--pinyin needs --check-against")
        texts, key = pin_texts_from_pinyin_file(args.pinyin), 2
        originals = pin_texts_from_language_file(args.check_against)

    # (what, clip, the text the app shows, the text spoken)
    clips = [(f"pin '{pin[0]}'", pin[2], originals.get(pin[1], ""), texts.get(pin[key], ""))
             for pin in voiced_pins(args.items)]
    if args.voiced_games:
        if not args.game_texts:
            parser.error("--voiced-games needs --game-texts")
        shown = group_texts_from_language_file(args.game_texts)
        for clip, group, text_id in voiced_games(args.voiced_games):
            original = shown.get((group, text_id), "")
            clips.append((f"clip '{clip}' ({group}/{text_id})", clip, original,
                          texts.get(clip, "") if args.pinyin else original))

    problems = 0
    # Two texts sharing a clip would overwrite each other's file, and one of them would say the other's words.
    said_by = {}
    for what, clip, _, _ in clips:
        if clip in said_by:
            print(f"{what}: its clip '{clip}' is also the clip of {said_by[clip]}", file=sys.stderr)
            problems += 1
        said_by.setdefault(clip, what)
    for what, clip, original, text in clips:
        if not text.strip():
            print(f"{what}: no text", file=sys.stderr)
            problems += 1
            continue
        if args.pinyin:
            han, syllables = len(HAN.findall(original)), len(SYLLABLE.findall(text))
            if han != syllables:
                print(f"{what}: {syllables} pinyin syllables for {han} characters", file=sys.stderr)
                problems += 1
        spoken = text if args.pinyin else None
        print("\t".join([clip, digest(args.language, args.voice, original, spoken)] + spoken_lines(text.strip())))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
