"""The work of tools/check-tidy: clang-tidy over the runtime's and the app's
sources in parallel, skipping those a cached clean result covers."""
import concurrent.futures
import hashlib
import json
import os
import pathlib
import re
import shlex
import subprocess
import sys

FOLDERS = ("runtime", "core", "localisation", "audio", "transitions", "worlds", "games", "panels", "navigation",
           "bootstrap", "app", "fuzz")
WARNING = re.compile(r"^/.*: (warning|error): ")
COLOUR = re.compile(r"\x1b\[[0-9;]*m")


def main() -> None:
    root = pathlib.Path.cwd()
    build = root / sys.argv[1]
    cache = pathlib.Path(os.environ.get("ORBILO_TIDY_CACHE", pathlib.Path.home() / ".cache/orbilo/tidy"))
    cache.mkdir(parents=True, exist_ok=True)
    entries = [e for e in json.loads((build / "compile_commands.json").read_text())
               if pathlib.Path(e["file"]).resolve().is_relative_to(root)
               if pathlib.Path(e["file"]).resolve().relative_to(root).parts[0] in FOLDERS]
    tool = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True, check=True).stdout
    checks = (root / ".clang-tidy").read_text()
    views = f"{build}/include-views/"

    def key(entry) -> str:
        # What clang-tidy reads, without the clone's own path, so that another clone finds the same key.
        args = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
        out = args.index("-o")
        preprocess = args[:out] + args[out + 2:]
        preprocess = [a for a in preprocess if a != "-c"] + ["-E", "-P"]
        source = subprocess.run(preprocess, cwd=entry["directory"], capture_output=True, check=True).stdout
        digest = hashlib.sha256()
        for part in (tool, checks, " ".join(preprocess).replace(str(root), "ROOT")):
            digest.update(part.encode() + b"\0")
        digest.update(source)
        return digest.hexdigest()

    def check(entry):
        marker = cache / key(entry)
        if marker.exists():
            return []
        run = subprocess.run(["clang-tidy", "-p", str(build), "--quiet", entry["file"]], capture_output=True,
                             text=True)
        lines = [COLOUR.sub("", line) for line in (run.stdout + run.stderr).splitlines()]
        # A header seen through a module's include folder is reported under its own path.
        warnings = sorted({re.sub(re.escape(views) + r"[^/]*/", f"{root}/", line) for line in lines
                           if WARNING.match(line)})
        if not warnings and run.returncode == 0:
            marker.touch()
        return warnings or ([f"{entry['file']}: error: clang-tidy failed"] if run.returncode else [])

    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        warnings = sorted({w for found in pool.map(check, entries) for w in found})
    if warnings:
        print("\n".join(warnings))
        print(f"check-tidy: {len(warnings)} warnings (silence one only with a NOLINT that says why)")
        sys.exit(1)
    print(f"check-tidy: clang-tidy finds nothing in the runtime and the app ({len(entries)} sources)")


if __name__ == "__main__":
    main()
