#!/usr/bin/env python3
"""Known-answer vectors for the data-file cipher, made with an independent Blowfish.

Uses PyCryptodome (Debian's python3-pycryptodome, imported as Cryptodome: run it with
/usr/bin/python3; from pip it is Crypto) under the default build settings: key =
SHA-1(passphrase), start vector = E(start vector base). Prints C++ tables to paste into
keyed_vectors_test.cpp, then whole data files and digests for the tests of the files and the
data tool (each section says which test holds it).
"""
import base64
import hashlib

try:
    from Cryptodome.Cipher import Blowfish
    from Cryptodome.Util import Counter
except ImportError:
    from Crypto.Cipher import Blowfish
    from Crypto.Util import Counter

PASSPHRASE = b"Olvin, the dictionary with a personality"
START_VECTOR_BASE = bytes.fromhex("4F6C76696E313038")

KEY = hashlib.sha1(PASSPHRASE).digest()
ECB = Blowfish.new(KEY, Blowfish.MODE_ECB)
START_VECTOR = ECB.encrypt(START_VECTOR_BASE)


def cbc_with_tail(plain):
    """CBC over the whole blocks; a tail is XORed with E(last cipher block or start vector)."""
    whole = len(plain) - len(plain) % 8
    cipher = Blowfish.new(KEY, Blowfish.MODE_CBC, iv=START_VECTOR).encrypt(plain[:whole])
    last = cipher[-8:] if whole else START_VECTOR
    pad = ECB.encrypt(last)
    return cipher + bytes(p ^ k for p, k in zip(plain[whole:], pad))


def cbc_with_tail_decipher(cipher):
    """The inverse of cbc_with_tail: the tail is XORed with E(last whole cipher block)."""
    whole = len(cipher) - len(cipher) % 8
    plain = Blowfish.new(KEY, Blowfish.MODE_CBC, iv=START_VECTOR).decrypt(cipher[:whole])
    last = cipher[whole - 8:whole] if whole else START_VECTOR
    pad = ECB.encrypt(last)
    return plain + bytes(c ^ k for c, k in zip(cipher[whole:], pad))


def cfb8(plain):
    return Blowfish.new(KEY, Blowfish.MODE_CFB, iv=START_VECTOR, segment_size=8).encrypt(plain)


def lines(plain_lines):
    """CFB-8 over the lines joined, then cut where each line lies."""
    cipher = cfb8(b"".join(plain_lines))
    stored, at = [], 0
    for line in plain_lines:
        stored.append(base64.b64encode(cipher[at:at + len(line)]).decode())
        at += len(line)
    return stored


def cfb64(plain):
    return Blowfish.new(KEY, Blowfish.MODE_CFB, iv=START_VECTOR, segment_size=64).encrypt(plain)


def ofb(plain):
    return Blowfish.new(KEY, Blowfish.MODE_OFB, iv=START_VECTOR).encrypt(plain)


def ctr(plain):
    counter = Counter.new(64, initial_value=int.from_bytes(START_VECTOR, "big"))
    return Blowfish.new(KEY, Blowfish.MODE_CTR, counter=counter).encrypt(plain)


def c_string(data):
    """A C++ literal; octal escapes, since a hex escape would swallow a following letter."""
    printable = lambda b: 32 <= b < 127 and b not in b'"\\'
    return '"' + "".join(chr(b) if printable(b) else "\\%03o" % b for b in data) + '"sv'


def print_table(name, function, plains):
    print("// %s: plain text, cipher text (hex)." % name)
    for plain in plains:
        print('    {"%s", "%s"},' % (plain.hex().upper(), function(plain).hex().upper()))
    print()


PANGRAM = b"The quick brown fox jumps over the lazy dog"
print("start vector", START_VECTOR.hex().upper())
print()
print_table("CBC", cbc_with_tail, [b"Olvin", b"dict.txt", PANGRAM[:29], PANGRAM])
print_table("CFB-8", cfb8, [b"a", PANGRAM])
print_table("CFB-64 (whole blocks)", cfb64, [PANGRAM[:32]])
print_table("OFB", ofb, [PANGRAM])
print_table("CTR", ctr, [PANGRAM])
LINES = [b"hello", b"", b"what is a cat", b"Olvin", b"\x00\xff\r\n"]
print("// Lines: plain, stored.")
for plain, stored in zip(LINES, lines(LINES)):
    print('    {%s, "%s"},' % (c_string(plain), stored))


def data_dat(plain_lines):
    """A whole "data.dat": each line as stored, then CR LF."""
    return "".join(stored + "\r\n" for stored in lines(plain_lines))


def print_data_dat(name, plain_lines):
    print("// %s: data.dat of the lines %r." % (name, plain_lines))
    text = data_dat(plain_lines)
    for at in range(0, len(text), 80):
        print('    "%s"' % text[at:at + 80].replace("\r\n", "\\r\\n"))
    print()


print()
# The trimmed lines of tests/fixtures/tools/responses/mixed-line-ends.txt (encoding_commands_test.cpp).
print_data_dat("mixed-line-ends.txt", [b"hello", b"hi there!", b"hello to you", b"", b"byenow",
                                       b"see you \xe9t\xe9", b"", b"caf\xe9", b"a coffee, \x80 2"])
# The rebuilt file of rebuild_checks_test.cpp.
print_data_dat("a rebuild", [b"hello", b"hi there", b"", b"bye", b"see you"])
# 3000 bytes of noise read as a "data2.dat" (encoding_commands_test.cpp).
NOISE = bytes(((i * 131) ^ (i >> 3)) & 0xFF for i in range(3000))
print("// The noise deciphered as a dictionary: SHA-1",
      hashlib.sha1(cbc_with_tail_decipher(NOISE)).hexdigest().upper())
