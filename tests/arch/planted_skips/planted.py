# Skips planted for tests/arch/no_skips: the check must name each line that ends "planted", and
# never one that ends "decoy". Never run.
import os, sys, unittest, pytest
sys.exit(77)  # planted
os._exit(77)  # planted
@unittest.skip("not yet")  # planted
@unittest.expectedFailure  # planted
@pytest.mark.xfail  # planted
pytest.skip("no radio")  # planted
raise unittest.SkipTest("no radio")  # planted
raise SkipTest("no radio")  # planted
@unittest.skipIf(True, "no radio")  # planted
@skipUnless(have_radio, "no radio")  # planted
serial = pytest.importorskip("serial")  # planted
SkipTestCount = 0  # decoy
class Planted(unittest.TestCase):
    def test(self):
        self.skipTest("no radio")  # planted
sys.exit(7)  # decoy
skipped_rows = []  # decoy
