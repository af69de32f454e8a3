"""The program's side of the router socket, for the simulated radio tool's script tests
(tests/sim/tool_*.test.sh, which put this folder on PYTHONPATH through sim_tool.sh): a
connection and the router's length-prefixed messages."""
import socket

# A frequency read and a mode read to the radio at 70.
FREQUENCY = bytes.fromhex("FEFE700003FD")
MODE = bytes.fromhex("FEFE700004FD")


def connect(path):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.connect(path)
    return s


def message(text):
    return bytes([len(text)]) + text
