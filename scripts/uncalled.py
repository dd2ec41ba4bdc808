"""Finds the functions and methods of the product that nothing in the product
names, for scripts/check-callers.

It reads the checkout only and needs universal-ctags (scripts/setup installs
it). Name-level, on purpose: a function counts as called once its name occurs
in product code anywhere but where a function of that name is declared or
defined, and outside the bodies of functions of that same name (recursion, or
an overload handing on to another, reaches nothing new). The compile database
would tell overloads and classes apart, but only through a full parse of every
unit, and its units are the unity build's, where a header's uses hide in the
batch that includes it; the name index over every file is the surer and quicker
witness of a use, and errs only towards "called".

Test code is not a caller: *_test.cpp, *_fuzz.cpp, names holding Fixture,
TestScene or TestSupport, everything under testing/, bench/, fuzz/,
generated/ or testdata/, and the headers only such code includes that serve
tests (they include test code, carry Test in their name or say so at the top).

Not listed, since the language, the engine or a library reaches them without
their name in our code: constructors, destructors, operators, lambdas; any
name the product declares virtual, override or final; the engine's callbacks
(every virtual engine/ declares, every name engine/ sends as a string to
SendMessage and its kin, and the usual lifecycle names); names called
implicitly (range-for, structured bindings, the coroutine protocol, JSON and
fmt customisation points); names that are also macros.
"""
import bisect
import collections
import concurrent.futures
import json
import os
import re
import shutil
import subprocess

SOURCES = (".cpp", ".cc", ".cxx", ".h", ".hh", ".hpp", ".inl", ".ipp")
HEADERS = (".h", ".hh", ".hpp", ".inl", ".ipp")
TEST_DIRS = frozenset({"testing", "bench", "fuzz", "generated", "testdata"})
TEST_ENDINGS = ("_test.cpp", "_test.cc", "_fuzz.cpp")
TEST_WORDS = ("Fixture", "TestScene", "TestSupport")

LIFECYCLE = frozenset("""
    Awake Start Update LateUpdate FixedUpdate OnEnable OnDisable OnDestroy OnApplicationPause
    OnApplicationFocus OnApplicationQuit OnGUI OnValidate Reset OnTriggerEnter OnTriggerExit
    OnTriggerStay OnCollisionEnter OnCollisionExit OnCollisionStay OnAnimatorIK OnAnimatorMove
    OnBecameVisible OnBecameInvisible OnRectTransformDimensionsChange OnTransformParentChanged
    OnTransformChildrenChanged OnCanvasGroupChanged OnDidApplyAnimationProperties
    OnBeforeTransformParentChanged""".split())
IMPLICIT = frozenset("""
    main begin end get swap hash_value to_json from_json format parse format_as
    get_return_object get_return_object_on_allocation_failure initial_suspend final_suspend
    unhandled_exception return_void return_value yield_value await_transform await_ready
    await_suspend await_resume tag_invoke AbslHashValue AbslStringify PrintTo""".split())
BY_NAME_CALLS = frozenset({"SendMessage", "SendMessageUpwards", "BroadcastMessage", "InvokeMessage"})

NAME = re.compile(r"[A-Za-z_]\w*\Z")
# One pass over a file: what is skipped (comments, literals, include lines)
# comes before identifiers, so a name inside them is never taken for a use.
LEXEME = re.compile(r"""
      //[^\n]*
    | /\*.*?(?:\*/|\Z)
    | (?:u8|u|U|L)?R"(?P<rd>[^()\\\s"]{0,16})\((?P<raw>.*?)\)(?P=rd)"
    | (?:u8|u|U|L)?"(?P<text>(?:[^"\\\n]|\\.)*)"
    | (?:u8|u|U|L)?'(?:[^'\\\n]|\\.)*'
    | \.?\d(?:[eEpP][+-]|[\w.'])*
    | ^[ \t]*\#[ \t]*(?:include|include_next|import)\b[^\n]*
    | (?P<id>[A-Za-z_]\w*)
""", re.S | re.M | re.X)
QUOTED_INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
TEST_FRAMEWORK = re.compile(r'^[ \t]*#[ \t]*include[ \t]*[<"](?:gtest|gmock|benchmark)/', re.M)
SAYS_TESTS = re.compile(r"^[ \t]*//[^\n]*\b(?:tests?|benchmarks?|fixtures?)\b", re.M | re.I)


def read(path):
    with open(path, "rb") as f:
        return f.read().decode("utf-8", "replace").replace("\r", "")


def checkout_files(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                             capture_output=True, check=True).stdout.decode("utf-8", "replace")
        names = out.split("\0")
    except (OSError, subprocess.CalledProcessError):
        names = []
        for d, subdirs, files in os.walk(root):
            subdirs[:] = [s for s in subdirs if not s.startswith(".") and s != "build"]
            names += [os.path.relpath(os.path.join(d, f), root) for f in files]
    return sorted({n for n in names if n.endswith(SOURCES) and os.path.isfile(os.path.join(root, n))})


def test_by_place(path):
    *dirs, base = path.split("/")
    return base.endswith(TEST_ENDINGS) or any(w in base for w in TEST_WORDS) or bool(TEST_DIRS.intersection(dirs))


def scan(root, path):
    """The lines each identifier occurs on, the names handed as strings to a
    call by name, and the quoted includes."""
    text = read(os.path.join(root, path))
    newlines = [m.start() for m in re.finditer("\n", text)]
    occurs = collections.defaultdict(list)
    sent = set()
    prev_name, prev_end = None, 0
    for m in LEXEME.finditer(text):
        ident = m.group("id")
        if ident:
            occurs[ident].append(bisect.bisect_left(newlines, m.start()) + 1)
            prev_name, prev_end = ident, m.end()
            continue
        literal = m.group("text") if m.group("text") is not None else m.group("raw")
        if (literal and prev_name in BY_NAME_CALLS and NAME.match(literal)
                and text[prev_end:m.start()].strip() == "("):
            sent.add(literal)
    return path, occurs, sent, QUOTED_INCLUDE.findall(text)


def ctags(root, paths):
    cmd = ["ctags", "--options=NONE", "--languages=C++", "--map-C++=+.h", "--map-C++=+.inl", "--map-C++=+.ipp",
           "--kinds-C++=fpd", "--fields=+neKZ", "--fields-C++=+{properties}", "--extras=-q",
           "--output-format=json", "-o", "-", "-L", "-"]
    out = subprocess.run(cmd, cwd=root, input="\n".join(paths).encode(), capture_output=True).stdout
    tags = []
    for line in out.decode("utf-8", "replace").splitlines():
        try:
            t = json.loads(line)
        except ValueError:
            continue
        if t.get("_type") == "tag":
            tags.append(t)
    return tags


# What may stand right before a name that is used, not declared: an operator,
# an opening bracket, a keyword that takes an expression.
BEFORE_A_USE = re.compile(r"(?:[-(,=!?+/%|^\[{;<]|(?<!:):|\b(?:return|co_return|co_await|co_yield|throw|case|else|"
                          r"do|sizeof|alignof|decltype|noexcept|new|delete|typeid|static_assert|and|or|not)\s*\(?)$")
QUALIFIERS = re.compile(r"(?:[A-Za-z_]\w*(?:<[^<>;]*>)?\s*::\s*)+$")


def reads_as_use(line, name):
    """ctags takes `static_assert(Valid(), "")` at namespace scope for a
    declaration of Valid; the text before the name tells a use."""
    m = re.search(r"(?<![\w~])" + re.escape(name) + r"\b", line)
    if not m:
        return False
    head = QUALIFIERS.sub("", line[:m.start()]).rstrip()
    if head.endswith(("&", "*")):
        head = head.rstrip("&* \t")
    return bool(head) and bool(BEFORE_A_USE.search(head))


def reachable(starts, edges):
    seen, todo = set(starts), list(starts)
    while todo:
        for nxt in edges.get(todo.pop(), ()):
            if nxt not in seen:
                seen.add(nxt)
                todo.append(nxt)
    return seen


def test_files(root, files, includes):
    """Test code: by its place, and the headers only test code includes that
    serve tests."""
    known = set(files)
    by_tail = collections.defaultdict(set)
    for f in files:
        parts = f.split("/")
        for i in range(1, len(parts)):
            by_tail["/".join(parts[i:])].add(f)

    def resolve(inc, src):
        near = os.path.normpath(os.path.join(os.path.dirname(src), inc))
        if inc in known:
            return inc
        if near in known:
            return near
        hits = by_tail.get(inc, ())
        return next(iter(hits)) if len(hits) == 1 else None

    edges = {f: [g for g in map(lambda i, f=f: resolve(i, f), includes[f]) if g] for f in files}
    by_place = {f for f in files if test_by_place(f)}
    product_edges = {f: [g for g in gs if g not in by_place] for f, gs in edges.items() if f not in by_place}
    from_product = reachable([f for f in files if f not in by_place and not f.endswith(HEADERS)], product_edges)
    from_tests = reachable(sorted(by_place), edges)
    tests = set(by_place)
    for f in sorted(from_tests - from_product - by_place):
        top = read(os.path.join(root, f))[:1200]
        if (any(g in by_place for g in edges[f]) or "Test" in os.path.basename(f)
                or TEST_FRAMEWORK.search(top) or SAYS_TESTS.search(top)):
            tests.add(f)
    return tests


def label(scope, name):
    return "::".join([p for p in (scope or "").split("::") if p and not p.startswith("__anon")] + [name])


def special(tag):
    """Why the language or the engine reaches this definition by itself, if it does."""
    name = tag["name"]
    if name.startswith("operator"):
        return "operator"
    if not NAME.match(name.lstrip("~")) or name.startswith("__anon"):
        return "lambda"
    owner = re.sub(r"<.*", "", (tag.get("scope") or "").split("::")[-1])
    if name.startswith("~") or (owner and name == owner):
        return "constructor"
    if name in IMPLICIT:
        return "implicit"
    return None


def find(root, jobs=None):
    """The product's functions nothing in the product names, each a dict of
    path, line, folder, name, label and tests (how often tests name it)."""
    if not shutil.which("ctags"):
        raise SystemExit("check-callers: needs universal-ctags (scripts/setup installs it)")
    root = os.path.abspath(root)
    files = checkout_files(root)
    jobs = jobs or os.cpu_count() or 4
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        size = len(files) // (jobs * 4) + 1
        tagged = [pool.submit(ctags, root, files[i:i + size]) for i in range(0, len(files), size)]
        scans = list(pool.map(scan, [root] * len(files), files, chunksize=32))
        tags = [t for fut in tagged for t in fut.result()]

    includes = {path: incs for path, _, _, incs in scans}
    tests = test_files(root, files, includes)

    lines = {}
    functions, macros = [], set()
    for t in tags:
        if t["kind"] == "macro":
            macros.add(t["name"])
            continue
        if t["kind"] not in ("function", "prototype"):
            continue
        text = lines.setdefault(t["path"], read(os.path.join(root, t["path"])).split("\n"))
        at = t.get("line", 0)
        if not reads_as_use(text[at - 1] if 0 < at <= len(text) else "", t["name"]):
            functions.append(t)
    lines.clear()

    virtual, engine_calls = set(), set(LIFECYCLE)
    spans = collections.defaultdict(list)  # (path, name) -> the lines its tags span
    for t in functions:
        spans[(t["path"], t["name"])].append((t["line"], max(t.get("end", t["line"]), t["line"])))
        if t["path"] in tests:
            continue
        props = set((t.get("properties") or "").split(","))
        if props & {"virtual", "override", "final", "pure"}:
            virtual.add(t["name"])
            if t["path"].startswith("engine/") and "override" not in props:
                engine_calls.add(t["name"])
    names = {t["name"] for t in functions}
    # A test that defines a function of a name (a fake, a receiver) means its own.
    own_in_test = {(t["path"], t["name"]) for t in functions if t["kind"] == "function" and t["path"] in tests}

    product_uses, test_uses = collections.Counter(), collections.Counter()
    for path, occurs, sent, _ in scans:
        in_tests = path in tests
        if not in_tests and path.startswith("engine/"):
            engine_calls |= sent
        for name, at in occurs.items():
            if name not in names or (in_tests and (path, name) in own_in_test):
                continue
            # its own declarations and the bodies of its namesakes do not count
            here = spans.get((path, name), ())
            uses = sum(1 for ln in at if not any(first <= ln <= last for first, last in here))
            (test_uses if in_tests else product_uses)[name] += uses

    found = []
    for t in functions:
        name = t["name"]
        if (t["kind"] != "function" or t["path"] in tests or special(t) or name in virtual
                or name in engine_calls or name in macros or product_uses[name]):
            continue
        found.append({"path": t["path"], "line": t["line"], "name": name, "label": label(t.get("scope"), name),
                      "folder": t["path"].split("/")[0] if "/" in t["path"] else ".", "tests": test_uses[name]})
    found.sort(key=lambda e: (e["folder"], e["path"], e["line"]))
    return found
