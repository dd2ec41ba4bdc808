#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

Seeds come from the packaged data (data/config, data/scenes, data/templates)
and from small hand-made cases of each format. Run it again after the packaged
data changes; the files it writes are committed. Inputs that the fuzzer found
and that were mended stay in the corpus under names starting "regression-";
this script never touches those.
"""

import hashlib
import os
import struct
import subprocess
import sys
import zipfile
import io
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")
DATA = os.path.join(ROOT, "data")


def read(*parts):
    with open(os.path.join(*parts), "rb") as f:
        return f.read()


def seeds(target, cases):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        if name.startswith("seed-"):
            os.remove(os.path.join(folder, name))
    for name, data in cases.items():
        if isinstance(data, str):
            data = data.encode("utf-8")
        with open(os.path.join(folder, "seed-" + name), "wb") as f:
            f.write(data)


def zip_of(entries, method=zipfile.ZIP_DEFLATED):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", method) as z:
        for name, data in entries:
            # A fixed time, so that the seeds change only when their contents do.
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = method
            z.writestr(info, b"" if name.endswith("/") else data)
    return out.getvalue()


# ---- PNG ----------------------------------------------------------------

def png(width, height, color_type, bit_depth, rows, extra=()):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, bit_depth, color_type, 0, 0, 0)
    body = chunk(b"IHDR", header)
    for kind, data in extra:
        body += chunk(kind, data)
    body += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    return b"\x89PNG\r\n\x1a\n" + body


def png_seeds():
    return {
        "rgba-1x1.png": png(1, 1, 6, 8, [b"\xff\x00\x00\x80"]),
        "rgb-3x2.png": png(3, 2, 2, 8, [b"\x00\x10\x20" * 3, b"\xff\xee\xdd" * 3]),
        "gray-4x1-1bit.png": png(4, 1, 0, 1, [b"\xa0"]),
        "gray-alpha-2x2-16bit.png": png(2, 2, 4, 16, [b"\x12\x34\xff\xff" * 2, b"\x00\x00\x80\x00" * 2]),
        "palette-2x2.png": png(2, 2, 3, 8, [b"\x00\x01", b"\x01\x00"],
                               extra=[(b"PLTE", b"\xff\x00\x00\x00\x00\xff"), (b"tRNS", b"\x80")]),
        "gamma-1x1.png": png(1, 1, 2, 8, [b"\x01\x02\x03"], extra=[(b"gAMA", struct.pack(">I", 45455))]),
    }


# ---- MessagePack and the persistence file ---------------------------------

def mp_str(s):
    b = s.encode("utf-8")
    if len(b) < 32:
        return bytes([0xA0 | len(b)]) + b
    return b"\xd9" + bytes([len(b)]) + b


def mp_bin(b):
    return b"\xc4" + bytes([len(b)]) + b


def mp_map(pairs):
    out = bytes([0x80 | len(pairs)])
    for k, v in pairs:
        out += mp_str(k) + mp_bin(v)
    return out


def mp_int(v):
    if 0 <= v < 128:
        return bytes([v])
    if -32 <= v < 0:
        return struct.pack("b", v)
    return b"\xd3" + struct.pack(">q", v)


def domain_plain():
    record = '{"id":"offer-1","count":3,"share":0.5,"seen":true,"tags":["a","b"]}'
    return mp_map([
        ("level", mp_int(7)),
        ("coins", mp_int(-5000000000)),
        ("ratio", b"\xcb" + struct.pack(">d", 1.25)),
        ("ratioFloat", b"\xca" + struct.pack(">f", 0.5)),
        ("flag", b"\xc3"),
        ("name", mp_str("Ana")),
        ("tags", b"\x92" + mp_str("x") + mp_str("y")),
        ("numbers", b"\x93" + mp_int(1) + mp_int(2) + mp_int(3)),
        ("scores", b"\x82" + mp_str("a") + mp_int(1) + mp_str("b") + mp_int(2)),
        ("record", mp_str(record)),
    ])


def encrypt_domain(plain, domain_path):
    """The store's file: prefix, version 1, salt, AES-128-CBC under PBKDF2 of the path."""
    salt = hashlib.sha256(plain).digest()[:16]  # fixed per content, so seeds stay stable
    derived = hashlib.pbkdf2_hmac("sha1", domain_path.encode(), salt, 1000, 32)
    key, iv = derived[:16].hex(), derived[16:].hex()
    cipher = subprocess.run(["openssl", "enc", "-aes-128-cbc", "-K", key, "-iv", iv],
                            input=plain, stdout=subprocess.PIPE, check=True).stdout
    return b"\x22\x02\x20\x19\x01\x00" + salt + cipher


def pb_varint(n):
    n &= (1 << 64) - 1
    out = b""
    while True:
        b, n = n & 0x7F, n >> 7
        if n:
            out += bytes([b | 0x80])
        else:
            return out + bytes([b])


def pb_field(number, value):
    return pb_varint(number << 3) + pb_varint(value)


def event_status(stage, start, end, lives, counters):
    """A cup_event_status_data in wire form (every field a varint)."""
    m = pb_field(1, 1) + pb_field(2, stage) + pb_field(3, -1) + pb_field(4, start) + pb_field(5, end)
    m += pb_field(6, end) + pb_field(7, end + 60) + pb_field(8, 1) + pb_field(9, lives) + pb_field(10, 0)
    m += pb_field(11, stage) + pb_field(12, 0)
    for c in counters:
        m += pb_field(18, c) + pb_field(21, c)
    return m


def main():
    config = os.path.join(DATA, "config")
    value_map = read(config, "ValueMap.json")
    game_config = read(config, "GameConfiguration.json")
    ab_test = read(config, "TreatABTestConfiguration.xml")
    en_text = read(config, "en_text.json")
    # The files the archive holds: not the sheets the game configuration is made of, nor its maker.
    packaged_config = [(n, read(config, n)) for n in sorted(os.listdir(config))
                       if os.path.isfile(os.path.join(config, n)) and not n.endswith(".py")]

    cells = (
        '{"gameConfig":{"generalList":[{'
        '"abInt":{"_value":{"name":"career_unlock","default":2,"b":"3"}},'
        '"abText":{"_value":{"name":"texts","default":"x","b":"y"}},'
        '"kvBool":{"_value":{"name":"kv_flag","default":"true","b":"0"}},'
        '"ref":{"_key":"startCoins"},"missing":{"_key":"absent"},'
        '"date":{"_value":"2023-05-01T10:00:00"},"serial":{"_value":45000.5},"unix":{"_value":1700000000},'
        '"color":{"_value":"#FF8800CC"},"rgb":{"_value":"255,128,0"},"rect":{"_value":"0,270,300,150"},'
        '"vec":{"_value":"1.5_2_3_4"},"ints":{"_value":"1;2;3"},"floats":{"_value":"1,000.5,2"},'
        '"flag":{"_value":"yes"},"none":{"_value":"none"},"enum":{"_value":"B"},"big":{"_value":1e300},'
        '"minClientVersion":{"_value":1},"maxClientVersion":{"_value":"3"}}],'
        '"versionMatrixList":[{"androidVersion":{"_value":"100"}},{"androidVersion":{"_value":120.0}}]}}'
    )
    seeds("config_files", {
        "packaged": value_map + b"\0" + game_config + b"\0" + ab_test,
        "cells": value_map + b"\0" + cells.encode() + b"\0" + ab_test,
        "not-objects": b'{"valueMap":[]}\0{"gameConfig":{"versionMatrixList":[1]}}\0x',
    })
    seeds("config_archive", {
        "packaged.zip": zip_of(packaged_config),
        "packaged-stored.zip": zip_of(packaged_config, zipfile.ZIP_STORED),
        "cells.zip": zip_of([("ValueMap.json", value_map), ("GameConfiguration.json", cells),
                             ("TreatABTestConfiguration.xml", ab_test)]),
        "in-folder.zip": zip_of([("lang/", b""), ("lang/de_text.json", b'{"a":"b"}')] + packaged_config),
        # Not configuration archives: the client's own state beside valid files.
        "sign-in-store.zip": zip_of(packaged_config + [("login_protected/store.key", b"k" * 32)]),
        "preferences.zip": zip_of(packaged_config + [("PlayerPrefs.json", b'{"planted": "yes"}')]),
        "bundle-cache.zip": zip_of(packaged_config + [("AssetBundles/Linux/balls.cache", b"0f1e")]),
    })

    json_cases = {
        "value-map.json": value_map,
        "game-config.json": game_config,
        "en-text.json": en_text,
        "escapes.json": '{"q":"\\"\\\\\\/\\b\\f\\n\\r\\t","u":"\\u00e9\\ud83d\\ude00\\ud800x\\udc00","bad":"\\x\\u12"}',
        "numbers.json": "[0,-0,1.5,-2.25e-3,1e5,1.0e5,9223372036854775807,9223372036854775808,1,000.5,+3,1e999]",
        "lenient.json": '{,"a":true,,"b":[1,,2,],"c":bogus} trailing',
        "words.json": "[true,false,null,nul,True]",
        "spaces.json": "\u00a0\t[ 1 ,\u3000 2 ]",
        "nested.json": '{"a":{"b":{"c":[[[{"d":[]}]]]}}}',
    }
    seeds("json_qrt", json_cases)
    seeds("json_core", json_cases)
    seeds("language_file", {
        "en-text.json": en_text,
        "kinds.json": '{"a":"text","b":1,"c":2.5,"d":true,"e":null,"":"x","f":"","g":[1,"x"],"h":{"i":"j"}}',
        "ab-variants.json": '{"title":"Hi","title|test|b":"Hello","title|test|default":"Hey"}',
    })
    seeds("server_down_info", {
        "full.json": '{"title":{"en":"Maintenance","pt-BR":"Manutencao"},"subtitle":{"en":"Back soon"},'
                     '"settings":{"canRetry":false,"canContinue":true,"endTimestamp":1700000000}}',
        "text-timestamp.json": '{"title":{"de":"x"},"settings":{"endTimestamp":"1700000000.5"}}',
        "odd-kinds.json": '{"title":"plain","subtitle":{"en":3},"settings":{"canRetry":"false","endTimestamp":true}}',
    })
    seeds("rate_newsfeed_texts", {
        "timestamp": "1746093600.375",
        "comma": "12,5",
        "version": "10.3.1",
        "four-parts": "1.2.3.4",
        "letters": "10.x.2",
    })
    seeds("native_answers", {
        "alert": "alertButtonClicked|OK",
        "bare": "alertButtonClicked",
        "bars": "a|b|c",
        "unlock": "CgkI_achievement|1",
        "permissions": '{"data":[{"permission":"user_friends","status":"declined"},{"permission":"email","status":"expired"}]}',
        "friends": '{"data":[{"id":"10001","name":"Ana"},{"id":"1/2?x#y","name":"B"},{"id":3}]}',
        "business": '{"id":"1","token_for_business":"t"}',
        "apprequests": '{"data":[{"data":"invite","id":"r1"},{"data":"gift","id":"r2","from":{"id":"7"},"to":3},{"id":"r4"}]}',
    })
    seeds("server_props", {
        "full.json": '{"server_id":"7","scoreboard_max_rank":"100","club_main_exp":"1.5","club_ldb_exp":"0.25",'
                     '"club_app_exp":"2","disable_clubs":"false","clubs_logo_mm":"TRUE","stickers_enabled":"true",'
                     '"lowEndMT":"3","club_region":"eu"}',
        "bad-values.json": '{"server_id":"","scoreboard_max_rank":"abc","club_main_exp":"nan","disable_clubs":"yes",'
                           '"lowEndMT":"99999999999","club_region":""}',
        "odd-kinds.json": '{"server_id":12,"stickers_enabled":true,"club_main_exp":1e308,"scoreboard_max_rank":[1,2],'
                          '"lowEndMT":{"a":1}}',
        "not-an-object.json": '[{"server_id":"1"}]',
    })
    seeds("advert_token", {
        "token.txt": "eyJjIjp7ImFkbW9iX3Rva2VuX2RhdGEiOiJ0b2stMSJ9fQ==",
        "no-c.txt": "eyJkIjp7fX0=",
        "number.txt": "eyJjIjp7ImFkbW9iX3Rva2VuX2RhdGEiOjV9fQ==",
        "not-json.txt": "bm90IGpzb24=",
        "spaced.txt": "eyJjIjp7ImFkbW9i X3Rva2VuX2RhdGEiOiJ0b2stMSJ9fQ==\n",
        "bad-padding.txt": "eyJj=Ijp7fX0",
    })
    seeds("promo_records", {
        "seen.json": '{"partner_app":1767225600,"old":100}',
        "tiers.json": '{"2":true,"4":false,"x":true,"-1":true}',
        "counts.json": '{"STARTERPACK_GL":1,"TIER_PACK_1_LOW":"2","bad":-3}',
        "waiting.json": '["A","B","A",7]',
        "not-json.txt": "not json",
    })
    seeds("reward_link", {
        "collected.txt": 'https://x/open?a=1&reward=XYZ&b=2\n{"code":1500,"message":"used"}',
        "accepted.txt": 'freekick://open?reward=tok-1\n{"code":0}',
        "no-code.txt": '?reward=\n{"message":"no code"}',
        "odd-code.txt": 'reward=a&reward=b\n{"code":"0"}',
        "not-json.txt": 'https://x/?a=reward=no\nnot json',
        "no-answer.txt": 'https://x/open?reward=abc',
    })
    seeds("player_prefs", {
        "typed.json": '{"a":1,"b":"x","c":1.5,"d":9223372036854775807,"e":true,"f":null,"g":[1,2],"h":{"x":1}}',
        "numbers.json": '{"i":-2147483649,"f":3.4E+39,"s":" 12 ","t":"1.5E+3","u":1E+20,"v":-0.0,"w":"True"}',
        "keys.json": '{"":"empty","k":1,"k":2,"\\u00e9":"\\u00e9"}',
        "empty.json": "{}",
    })
    seeds("engine_prefs", {
        "typed.json": '{"CustomServerUrl":"127.0.0.1","CustomServerPort1":9000,"volume":0.75,"big":3000000000,'
                      '"huge":3.4E+39,"list":[1],"none":null,"yes":true}',
        "pretty.json": '{\n  "a": 1,\n  "b": "\\u00e9\\n"\n}',
        "not-an-object.json": '[1,2]',
    })
    plain = domain_plain()
    seeds("persistence_domain", {
        "plain": b"\x00" + plain,
        "plain-as-backup": b"\x02" + plain,
        "plain-repeated-key": b"\x00" + mp_map([("k", mp_int(1)), ("k", mp_int(2))]),
        "file": b"\x01" + encrypt_domain(plain, "fz/d"),
        "file-as-backup": b"\x03" + encrypt_domain(plain, "fz/d"),
        "file-wrong-version": b"\x01" + encrypt_domain(plain, "fz/d")[:4] + b"\x02\x00" + encrypt_domain(plain, "fz/d")[6:],
    })

    manifest = ('{"name":"balls","hash":"0f1e2d3c4b5a69788796a5b4c3d2e1f0","dependencies":["shared"],'
                '"assets":["ball.json","textures/ball.png"],"scenes":[],'
                '"bundles":{"balls":{"hash":"0f1e2d3c4b5a69788796a5b4c3d2e1f0","dependencies":["shared"]},'
                '"shared":{"hash":"00000000000000000000000000000001","dependencies":["base"]},'
                '"base":{"dependencies":["balls"]}}}')
    bundle = zip_of([("manifest.json", manifest), ("ball.json", '{"name":"Ball"}'),
                     ("textures/ball.png", png_seeds()["rgba-1x1.png"])])
    # A club-logo bundle as the packaged data holds it (its graphics named, not carried).
    club_logos = zip_of([("manifest.json", '{"name":"clublogos_a","assets":["ClubLogoBundle.json"],"scenes":[]}'),
                         ("ClubLogoBundle.json", read("data", "bundles", "Linux_ClubLogos", "clublogos_a",
                                                      "ClubLogoBundle.json"))])
    # A missions icon bundle as the packaged data holds it (its pictures named, not carried).
    mission_icons = zip_of([("manifest.json", '{"name":"missions_icons","assets":["missions.json"],"scenes":[]}'),
                            ("missions.json", read("data", "bundles", "Linux_Missions", "missions_icons",
                                                   "missions.json"))])
    seeds("asset_bundle", {
        "manifest.json": b"\x00" + manifest.encode(),
        "manifest-stored.json": b"\x02" + manifest.encode(),
        "plain-bundle.json": b"\x00" + b'{"name":"plain","assets":["notes.txt","BALL.JSON"]}',
        "bundle.zip": b"\x01" + bundle,
        "club-logos.zip": b"\x01" + club_logos,
        "mission-icons.zip": b"\x01" + mission_icons,
    })
    seeds("bundle_manifest", {
        "ball.manifest": "ManifestFileVersion: 0\nCRC: 2462514955\nHashes:\n  TypeTreeHash:\n"
                         "    serializedVersion: 2\n    Hash: 00000000000000000000000000000000\n"
                         "  AssetFileHash:\n    serializedVersion: 2\n"
                         "    Hash: 0f1e2d3c4b5a69788796a5b4c3d2e1f0  \r\n"
                         "HashAppended: 0\nAssets:\n- Assets/Art/ball.png\nDependencies: []\n",
        "list-values.manifest": "Hashes:\n- AssetFileHash:\n  - Hash: abc\n",
        # As the content host's packer writes a bundle's and a category's manifest.
        "packed.manifest": "ManifestFileVersion: 0\nHashes:\n  AssetFileHash:\n    serializedVersion: 2\n"
                           "    Hash: 9e107d9d372bb6826bd81d3542a419d6\nHashAppended: 0\n"
                           "Dependencies:\n- items_shirts\n- shared_textures\n",
        "category.manifest": "ManifestFileVersion: 0\nHashes:\n  AssetFileHash:\n    serializedVersion: 2\n"
                             "    Hash: e4d909c290d0fb1ca068ffaddf22cbd0\nHashAppended: 0\nDependencies: []\n",
        "minimal.manifest": "Hashes:\n  AssetFileHash:\n    Hash: 0123456789abcdef0123456789abcdef",
        "crlf.manifest": "Hashes:\r\n  AssetFileHash:\r\n    Hash: 0123456789ABCDEF0123456789ABCDEF\r\n",
        "no-asset-hash.manifest": "Hashes:\n  TypeTreeHash:\n    Hash: 0123456789abcdef0123456789abcdef\n",
        "empty-hash.manifest": "Hashes:\n  AssetFileHash:\n    Hash:\n",
    })
    # Stored preference values, split at NUL: sent and pending trigger reports, active slots,
    # equipment, shirt texts, fallbacks, new items, seen kits, the stadium override flag.
    stored = {
        "restart": ["2;4", "1:12;3:13;5:14", "1,2,3",
                    '1::"5000,30000";2::"1,105,600,800,902,1102";3::"3,100,502,807,903,1105,1400,2000";',
                    '2::"TEN";3::"7";', '2::"1,105";', "100,101,102", "3,4", "summer_cup,true,1700000000"],
        "odd-entries": ["x;;-1;2147483648;4", "1:;:2;9:15;1:12:1;abc;7:99999999999;4:-3", "1,,x,-2",
                        '1::"a";2::"b"', '1::"\\"quoted\\"";', "", "1,a,,2,", "x,,1", "noflag"],
        "empty": [""] * 9,
    }
    seeds("stored_reports", {name: "\0".join(parts) for name, parts in stored.items()})
    # A category's cache folder: a name line, then the file's bytes up to a NUL, for each file.
    def cache_folder(*files):
        return b"".join(name.encode() + b"\n" + body + b"\0" for name, body in files)
    h = "0123456789abcdef0123456789abcdef"
    seeds("bundle_cache", {
        "cached": cache_folder(("good", b"bundle"), ("good.cache", (h + "\n1600000000").encode()),
                               ("skins/kit", b"k"), ("skins/kit.cache", (h.upper() + "\r\n1600000001\n").encode())),
        "broken": cache_folder(("broken", b"b"), ("broken.cache", (h + "\n1600000000\nx").encode()),
                               ("orphan.cache", (h + "\n5").encode()), ("zero", b"z"), ("zero.cache", ("0" * 32 + "\n1").encode())),
        "downloads": cache_folder(("late", b"bundle"),
                                  ("late.manifest", ("Hashes:\n  AssetFileHash:\n    Hash: " + h + "\n").encode()),
                                  ("late2", b"b"), ("late2.cache", (h + "\n9").encode()),
                                  ("partial.manifest_tmp", b"half"), ("nohash", b"x"), ("nohash.manifest", b"Hashes:\n")),
        "names": cache_folder(("../escape", b"x"), ("a/../b", b"y"), ("x.cache.cache", (h + "\n7").encode()),
                              ("x.cache", b"x"), ("x", b"x")),
    })
    zip_cases = {
        "files-and-folders.zip": zip_of([("top.txt", b"1"), ("sub/", b""), ("sub/deeper/file.txt", b"2")]),
        "stored.zip": zip_of([("a.bin", bytes(range(256)))], zipfile.ZIP_STORED),
        "climbing.zip": zip_of([("ok.txt", b"x"), ("../escape.txt", b"evil")]),
        "absolute.zip": zip_of([("/tmp/escape.txt", b"evil")]),
        "backslash.zip": zip_of([("..\\escape.txt", b"evil"), ("C:/x.txt", b"y")]),
        "empty.zip": zip_of([]),
    }
    seeds("zip_archive", zip_cases)
    seeds("png", png_seeds())

    scene_cases = {}
    for folder, prefix in ((os.path.join(DATA, "scenes"), "scene-"), (os.path.join(DATA, "templates", "ui"), "template-")):
        for name in sorted(os.listdir(folder)):
            if name.endswith(".json") and name != "build.json":
                scene_cases[prefix + name] = read(folder, name)
    scene_cases["engine-components.json"] = (
        '{"roots":[{"name":"Pitch","layer":3,"tag":"Untagged","transform":{"position":[0,1,2],"euler":[0,90,0],'
        '"scale":[1,1,1]},"components":[{"type":"Camera","enabled":false},{"type":"SphereCollider",'
        '"fields":{"radius":0.5}}],"children":[{"name":"Ball","active":false,"components":[{"type":"Rigidbody"}]},'
        '{"name":"Keeper","components":[{"type":"BoxCollider","fields":{"size":[1,2,1]}}]}]},'
        '{"name":"Refs","components":[{"type":"Canvas"}],"children":[{"name":"Panel"}]}]}')
    scene_cases["nested-template.json"] = '{"template":"ui/UIWaitingPanel","name":"Wait","active":false}'
    # A POM campaign's view bundle root: card styles and views named by reference.
    scene_cases["pom-visual.json"] = read(os.path.dirname(DATA), "testing", "devserver", "PomPromoBundles",
                                          "pom_goalkeeper_visual", "Assets", "Promotions", "Visuals",
                                          "pom_goalkeeper_visual.prefab")
    seeds("scene_template", scene_cases)

    seeds("special_events", {
        "ongoing": event_status(11, -1, 3600, 3, [1, 2, 3]),
        "coming-soon": event_status(0, 5, 3600, 3, []),
        "huge-counters": event_status(13, -1, 30, 4000000000, [2147483647, 5]),
    })
    # A welcome bonus due now, and product texts as a promotion bundle names them.
    seeds("granted_prizes", {
        "welcome-bonus-due": pb_field(1, 1) + pb_field(2, 0),
        "welcome-bonus-later": pb_field(1, 2) + pb_field(2, 120),
        "coins-text": b"coins|1500",
        "placeholder-text": b"20010|1",
    })
    # The packaged emote sheet and built-in assets, and rows the catalogue must skip.
    emote_sheet = [{k: {"_value": v} for k, v in row.items()}
                   for row in __import__("json").loads(read(config, "sheets", "emotesList.json"))]
    emote_cases = {
        "packaged-sheet": b"\x00" + __import__("json").dumps(emote_sheet).encode("utf-8"),
        "bad-rows": b"\x00" + (
            '[{"id":{"_value":36000},"type":{"_value":"victory"},"rarity":{"_value":"VIP"}},'
            '{"id":{"_value":36000},"type":{"_value":"Victory"},"rarity":{"_value":"common"}},'
            '{"id":{"_value":36001},"type":{"_value":"dance"},"rarity":{"_value":"common"}},'
            '{"id":{"_value":36002},"type":{"_value":"MatchMaking"},"rarity":{"_value":"gold"}},'
            '{"id":{"_value":36003},"type":{"_value":"matchmaking"},"rarity":{"_value":"premium"},'
            '"maxClientVersion":{"_value":1}}]').encode("utf-8"),
    }
    for name in sorted(os.listdir(os.path.join(DATA, "resources", "emotes"))):
        emote_cases["asset-" + name] = b"\x01" + read(DATA, "resources", "emotes", name)
    seeds("emote_catalogue", emote_cases)
    # A validation answer paying out cash and a pack's items, and a deal's answer.
    def pb_bytes(number, payload):
        return pb_varint((number << 3) | 2) + pb_varint(len(payload)) + payload
    cash = pb_field(1, 6) + pb_field(2, 120) + pb_field(3, 1100) + pb_field(4, 8001)
    item = pb_field(1, 4) + pb_field(2, 1) + pb_field(3, 1) + pb_field(4, 12)
    spins = pb_field(1, 4) + pb_field(2, 3) + pb_field(3, 3) + pb_field(4, 8100)
    seeds("purchase_grants", {
        "cash-pack": pb_field(1, 7) + pb_field(2, 1) + pb_bytes(3, cash) + pb_bytes(4, b"x.cash_pack_2"),
        "pack-items": pb_field(1, 8) + pb_field(2, 1) + pb_bytes(3, item) + pb_bytes(3, spins) + pb_bytes(3, cash),
        "negative-total": pb_field(1, 9) + pb_field(2, 1) + pb_bytes(3, pb_field(1, 1) + pb_field(2, -5) + pb_field(3, -5)),
        "deal-answer": pb_bytes(1, b"deal_1") + pb_bytes(2, b"deal-tx-1"),
    })
    # A kit's bundle objects: a banner, a child that is no rectangle, a bad id.
    rect_child = '{"name": "Banner", "components": [{"type": "RectTransform"}]}'
    seeds("official_kit_banners", {
        "banner": "data_12.json\n" + '{"name": "data_12", "children": [' + rect_child + ']}',
        "plain-child": "data_3.json\n" + '{"name": "data_3", "children": [{"name": "x"}, ' + rect_child + ']}',
        "bad-id": "data_x.json\n" + '{"name": "data_x", "children": [' + rect_child + ']}',
        "object-in-a-kits-folder": "data_5/data_7.json\n" + '{"children": [' + rect_child + ']}',
    })
    # The packaged sticker sheets and bundle record, and rows to skip.
    import json as _json
    def sheet(name):
        return [{k: {"_value": v} for k, v in row.items()} for row in _json.loads(read(config, "sheets", name + ".json"))]
    seeds("sticker_catalogue", {
        "packaged-sheets": b"\x00" + _json.dumps({"stickerList": sheet("stickerList"),
                                                 "stickerCollections": sheet("stickerCollections")}).encode("utf-8"),
        "repeats-and-late-rows": b"\x00" + (
            '{"stickerList": [{"id": {"_value": 25001}}, {"id": {"_value": 25001}},'
            ' {"id": {"_value": 25002}, "minClientVersion": {"_value": 99}}],'
            ' "stickerCollections": [{"collectionName": {"_value": "a"}}, {"collectionName": {"_value": "a"}}]}'
        ).encode("utf-8"),
        "bundle-record": b"\x01" + read(DATA, "bundles", "Linux_Stickers", "stickers_default", "stickers.json"),
    })
    # Club chat frames: a line of text, a sticker, a compressed ping and an
    # envelope without its request.
    def line(body_field, body):
        return pb_field(1, 4294967296) + pb_field(2, 1767000000) + pb_bytes(body_field, body)
    dialog = pb_bytes(6, line(5, pb_bytes(1, b"u-alba") + pb_bytes(2, b"<b>hi</b>")))
    sticker = pb_bytes(6, line(22, pb_bytes(1, b"u-alba") + pb_bytes(2, b"25001")))
    history = pb_bytes(8, pb_bytes(1, pb_bytes(1, b"u-alba") + pb_bytes(2, line(5, pb_bytes(1, b"u-alba") + pb_bytes(2, b"a")))))
    ping = pb_bytes(10, pb_bytes(1, b"u-me"))
    seeds("club_chat_frame", {
        "dialog": pb_field(1, 0) + pb_bytes(2, dialog),
        "sticker": pb_field(1, 0) + pb_bytes(2, sticker),
        "history": pb_field(1, 0) + pb_bytes(2, history),
        "compressed-ping": pb_field(1, 1) + pb_bytes(3, zlib.compress(ping)) + pb_field(4, len(ping)),
        "no-request": pb_field(1, 0),
    })
    # A promotion bundle's texts: the campaign index and an offer naming its start trigger.
    seeds("promo_campaign_bundle", {
        "index": '{"type": "PackageFile", "fields": {"Packages": [{"CampaignId": "c1", "DownloadDate": 0, '
                 '"ExpireDate": 4102444800}], "downloadList": ["c1"]}}',
        "offer": '{"type": "OfferConfig", "fields": {"campaignId": "c1", "offerType": "Information", "offerId": "p1", '
                 '"startTriggerConfig": "c1/Start", "displayConfigs": [{"displayType": 0, '
                 '"layoutName": "Assets/Promotions/Visuals/v1.prefab"}]}}',
        "trigger": '{"type": "TriggerOnEventConfig", "fields": {"maxCount": 1, '
                   '"activationEventConfig": {"EventsNames": ["SESSION_STARTED"]}}}',
        "not-object": "[1, 2]",
    })
    # The game server's answers past the frame decoder, one family a target,
    # each a req in text form encoded by protoc.
    def req(text):
        return encode_req(" ".join(text.split()))
    entry = 'user_id: "u" display_name: "n" level: 1 rank: 1 winnings: 5 country_code: "PT" league: 1'
    seeds("session_state", {
        "wide": req('type: SessionState session_state_data { user_id: "u" user_coins: 10 career_status { lives: 3 '
                    'max_lives: 5 stages { id: 1 status: 2 } } shop_card_data { seconds_remaining: 60 cards { id: 9001 '
                    'prizes: 100 currencies: "coins" } } user_timed_bags { slot: 1 status: Waiting id: 3 } '
                    'cup_event_status_list { cup_event_type: "current" cup_event_status { current_chapter_id: 4 } } '
                    'last_received_gifts { other_party { user_id: "f" } ttl_next: 0 } new_league_info_data { prev_league: 2 } '
                    'piggy_points { product_id: 1 points: 2 } }'),
        "bare": req('type: SessionState session_state_data { user_id: "u/../x?y#z" }'),
    })
    seeds("leaderboards", {
        "tier": req('type: GetLeaderboardResponse get_leaderboard_response_data { country: "PT" league: 1 '
                    'top_world_leaderboard { ' + entry + ' } league_award { type: Product amount: 1 product_id: 9 } }'),
        "seasonal": req('type: SeasonalLeaderboardResponse seasonal_leaderboard_response_data { country_leaderboard { '
                        'rank: 1 country_code: "PT" winnings: 9 } user_leaderboard { ' + entry + ' } '
                        'top_countries_contributors { top_contributors { ' + entry + ' } country_code: "PT" } '
                        'secs_to_next_update: 60 seasonal_leaderboard_registration_data { seasonal_leaderboard_id: "s" '
                        'country_code: "PT" } }'),
        "country": req('type: SeasonalLeaderboardCountryResponse seasonal_leaderboard_country_response_data { '
                       'top_contributors { ' + entry + ' } country_code: "" }'),
        "award": req('type: SeasonalLeaderboardAwardResponse seasonal_leaderboard_result_data { country_leaderboard { '
                     'rank: 2 country_code: "PT" winnings: 3 } user_leaderboard { ' + entry + ' } '
                     'award { type: Cash amount: 4294967295 } }'),
    })
    seeds("clubs", {
        "search": req('type: ClubResponse clubs_wrapper_response_data { outcome: Success inner_type: ResSearchClubResponse '
                      'search_club_response { results { id: "c" name: "n" members: 3 league: 1 avatar_id: 9 '
                      'type: ClubTypeClosed winnings_required: 5 } cursor: "k" } }'),
        "membership": req('type: ClubResponse clubs_wrapper_response_data { outcome: ApplicationSpecific '
                          'inner_type: ResGetClubDataResponse get_club_data_response { club_data { id: "c" name: "n" '
                          'type: ClubTypeInviteOnly members { user_id: "m" role: 4 } chat_info { host: "h" port: 80 '
                          'path: "/" token: "t" room_id: "r" } } } members { user_id: "m" role: 4 display_name: "d" } '
                          'specific_data { failure_reason: CensoredName } }'),
        "notification": req('type: ClubsNotificationEvent clubs_notification_event_data { type: "invite_received" '
                            'club_data { id: "c" } members { user_id: "u" role: 4 } user_from_id: "u" }'),
        "leagues": req('type: ClubLeaguesResponse club_leagues_response_data { result: Success week: LastWeek leagues { '
                       'boards { type: ClubLeague prizes { type: Cash amount: 5 } top_entries { id: "c" rank: 1 } '
                       'club_entry { id: "c" rank: 1 } } end_timestamp: 9 } }'),
        "claim": req('type: ClubLeaguesClaimResponse club_leagues_claim_response_data { awards { club_id: "c" '
                     'type: ClubLeague user_prize { type: Coins amount: 1 } timestamp: 2 } league_changes { club_id: "c" '
                     'previous_league: 1 next_league: 2 top_prize { amount: 3 } } }'),
    })
    vector = "{ x: 0.5 y: 1 z: 20 }"
    seeds("opponent_shots", {
        "shot": req('type: ShotTaken shot_taken_data { player_id: "opponent" shot_id: 1 start ' + vector + ' target '
                    + vector + ' final_target ' + vector + ' lateral_force { x: 0 y: 0 z: 0 } flyingTime: 1.2 '
                    'exitAngle: 10 strength: 0.8 directShot: false timestamp: 3 input_lag: 0 time_multiplier: 1 '
                    'position_index: 2 distance: Mid animation_id: 1 }'),
        "outcome": req('type: ShotOutcome shot_outcome_data { type: GameScored scoring_player_id: "opponent" shot_id: 1 '
                       'shot_type: 2 shot_points: 3 total_points: 3 target_type: Bullseye } rtt_data: 0.12'),
        "dive": req('type: GoalkeeperOutcome goalkeeper_outcome_data { target { x: 1 y: 2 z: 3 } ball_saved: true '
                    'timestamp: 1.5 animation_id: -1 delta_movement { x: 0 y: 0 z: 0 } speed: 2 mirrored: false hitbox_id: 4 }'),
    })
    seeds("friend_challenges", {
        "activity": req('type: FriendsActivity friends_activity_data { friend_online_activity_data { user_id: "f" '
                        'display_name: "Ana" } friend_challenge_activity_data { user_id: "f" display_name: "Ana" tier_id: 2 } '
                        'friend_challenge_activity_data { user_id: "" tier_id: 4294967295 } }'),
        "online": req('type: FriendOnline friend_online_data { user_id: "f/../x" display_name: "<b>Ana</b>" }'),
        "list": req('type: GetFriendResponse get_friend_response_data { user_id: "f" display_name: "Ana" level: 3 '
                    'total_winnings: 9 challengeable: true is_online: true country_code: "PT" }'),
        "match-request": req('type: MatchRequest match_request_data { opponent_id: "f" opponent_name: "Ana" tier_id: 2 '
                             'is_rematch: false is_all_in: false }'),
    })
    # A stored Apple record as the sign-in writes it (base64 tokens), and damaged ones.
    seeds("apple_credentials", {
        "record": '{"email":"a@b.c","first_name":"Ana","family_name":"Silva","user_data":"","authorization_scopes":[0,1],'
                  '"identity_token":"aWQ=","authorization_code":"Y29kZQ==","refresh_token":"cmVmcmVzaA==","is_real_user":1}',
        "wrong-types": '{"email":1,"authorization_scopes":"x","refresh_token":[1],"is_real_user":"yes"}',
        "bad-base64": '{"refresh_token":"%%%","authorization_scopes":[7,-1,0,0]}',
        "not-object": '["a"]',
    })
    return 0


def encode_req(text):
    # protoc warns about required fields left out on purpose, and still writes the message.
    out = subprocess.run(["protoc", "--encode=protocol.req", "-I", ROOT, os.path.join(ROOT, "protocol", "req.proto")],
                         input=text.encode("utf-8"), stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if not out.stdout:
        raise SystemExit("protoc cannot encode: " + text + "\n" + out.stderr.decode("utf-8", "replace"))
    return out.stdout


if __name__ == "__main__":
    sys.exit(main())
