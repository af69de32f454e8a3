"""The program's side of the router socket, for the simulated radio tool's script tests
(tests/sim/tool_*.test.sh, which put this folder on PYTHONPATH through sim_tool.sh): a
connection and the router's length-prefixed messages."""
import socket
import time

# A frequency read and a mode read to the radio at 70.
FREQUENCY = bytes.fromhex("FEFE700003FD")
MODE = bytes.fromhex("FEFE700004FD")


def connect(path):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.connect(path)
    return s


def message(text):
    return bytes([len(text)]) + text


# The radio's port opened as the program opens it (the baud list's position 10, 19,200 baud).
OPEN_PORT = message(b"InitTRXPort,10,3,0,0")


def to_radio(frame):
    """The router message that hands a frame to the radio."""
    return message(b"SendToTrx," + frame)


class RadioBytes:
    """The radio's bytes as the router passes them on, one a message ("TRX:" and the byte),
    gathered from a connection's messages until a condition holds or a time has passed."""

    def __init__(self, sock):
        self.sock = sock
        self.got = b""
        self.buffer = b""

    def take(self, until, seconds):
        deadline = time.time() + seconds
        self.sock.settimeout(0.2)
        while not until() and time.time() < deadline:
            try:
                self.buffer += self.sock.recv(4096)
            except socket.timeout:
                continue
            while self.buffer and len(self.buffer) >= 1 + self.buffer[0]:
                text = self.buffer[1:1 + self.buffer[0]]
                self.buffer = self.buffer[1 + self.buffer[0]:]
                if text.startswith(b"TRX:") and len(text) == 5:
                    self.got += text[4:]
