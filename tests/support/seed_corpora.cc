/*
 * Gathers the starting inputs for the fuzz targets and the tests. The command files differ in the
 * commands they use and in how items are separated and quoted; the sceneries are the shared sample
 * and two small builds that reach the empty and the longer-header layouts.
 */
#include "support/seed_corpora.h"

#include "scenery/scenery_format.h"
#include "support/sample_scenery.h"
#include "support/scenery_builder.h"

namespace vek {

std::vector<Bytes> seed_command_files() {
  const Bytes copy =
      "diagnose\r\ninput\r\nSRC.BGL\r\noutput\r\nOUT.BGL\r\nreport\r\nsave\r\nend\r\n";
  return {
      every_command_file(),
      every_command_file(true),
      copy,
      // Line feeds only, commas between items, quoted items, tabs.
      "input,SRC.BGL,output,OUT.BGL\nreport\nfind,range,5\ncolor,1,2,3\npoly\nsave\nEND\n",
      "outdir\r\n\"W\\\"\r\nindir\r\n\" \"\r\nlibdir\r\nL\\\r\ninput\r\nSRC.BGL\r\n"
      "report\r\nmsg1\r\n\"a, b\"\r\nrelative\r\n90\r\n100\r\nalt\r\n300\r\n"
      "mapcheck\r\n1\r\n2\r\nmap\r\n3\r\n4\r\n5\r\nx\r\n&H7F\r\ny\r\n&O17\r\nz\r\n-3.5E2\r\n"
      "ground\r\n1\r\nfsnorth\r\n10\r\nhdg\r\n-20\r\npitch\r\n5\r\nbank\r\n-5\r\n"
      "size\r\n300\r\nrwyne\r\n1\r\nrwyse\r\n2\r\nrwynw\r\n3\r\nrwysw\r\n4\r\n"
      "msg2\r\nB\r\nmsg3\r\nC\r\nobject\r\n9\r\nclass\r\n2\r\ndot\r\n4\r\nrange\r\n9\r\n"
      "rel\r\n0\r\n1\r\nreport\r\nsave\r\nend\r\n",
      "report\tx\r\nREPORT\r\nEnd\r\nEND.\r\n  end  \r\n",
      "save\r\nend\r\n",
      "end\r\n",
  };
}

std::vector<Bytes> seed_sceneries() {
  std::vector<Bytes> out = {sample_scenery()};
  SceneryBuilder empty;
  // build() has already written the total length, so these 20 bytes lie beyond what the header
  // counts.
  out.push_back(empty.build() + Bytes(20, '\0'));  // all sections empty
  SceneryBuilder small;
  small.add(kPolygon, make_record(kPolygon, 7, 40, 5, 16390.25, 16380.0, 37));
  small.add(kLine, make_line({{0, 0}, {30, 40}, {50, 60}}, 4));
  small.add(9, make_record(9, 9, 60, 1, 16000, 17000));
  // Twelve more header bytes move the first section from offset 34 to 46; build() works out the
  // offsets when called, so this may be set after add().
  small.header_tail = "extra header";
  out.push_back(small.build());
  return out;
}

}  // namespace vek
