# Writes a small corpus of property lists with plistlib into the folder given, one file per
# value set; prints how many. The reader must find in each the values plistlib finds.
import datetime, plistlib, sys, os
values = [
    {},
    {"PortName": "/dev/ttyUSB0", "Baud": 10, "CheckXon": True, "Off": False},
    {"Big": 9223372036854775807, "Small": -9223372036854775808, "Zero": 0, "Neg": -5},
    {"Real": 0.1, "Tiny": 5e-324, "Huge": 1.7976931348623157e308, "Neg": -2.5, "Whole": 3.0},
    {"When": datetime.datetime(2009, 3, 7, 5, 4, 9), "Old": datetime.datetime(1901, 1, 1)},
    {"Raw": b"\x00\x01\xff" * 40, "Empty": b""},
    {"Text": "a < b & c > d \"quoted\" 'single' ]]>", "Lines": "one\ntwo\n\tthree",
     "Unicode": "Grüße – 周波数 😀", "": "empty key", "Spaces": "  both  "},
    {"ListMem.-2147483648": {"default": "", "elements": [["1", "a"], ["2", ""], []]}},
    {"Deep": {"a": {"b": {"c": [[[{"d": [1, 2.5, True, "x"]}]]]}}}},
    {"Keys": {str(i): i for i in range(50)}, "Order": {"z": 1, "a": 2, "M": 3}},
]
for i, v in enumerate(values):
    with open(os.path.join(sys.argv[1], "corpus%d.plist" % i), "wb") as f:
        plistlib.dump(v, f, sort_keys=False)
print(len(values))
