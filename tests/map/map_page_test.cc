// The page's text: what it holds and what it may not load, and the facts
// it gives its script.
#include "map/map_page.h"

#include <gtest/gtest.h>

#include <string>

#include "map/map_fixtures.h"

namespace vek::map_test {
namespace {

TEST(MapPage, OnePageWithTheMapInlineAndNothingToLoad) {
  const std::string page = map_page(picture({element(2, 1, 16500, 16200, 5)}));
  EXPECT_EQ(0u,
            page.find("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                      "script-src 'unsafe-inline'; style-src 'unsafe-inline'; img-src data:\">\n"));
  EXPECT_TRUE(has(page, "<title>VEK map of SRC.BGL</title>"));
  EXPECT_TRUE(has(page, "<div id=\"map\">\n<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_FALSE(has(page, "<?xml"));
  // The tools wait for the script; without it the map stands alone.
  EXPECT_TRUE(has(page, "<form id=\"tools\" hidden>"));
  for (const char* loads : {"src=", "href=", "url(", "@import", "<link", "<iframe", "<img"}) {
    EXPECT_FALSE(has(page, loads)) << loads;
  }
  EXPECT_TRUE(page.ends_with("</script>\n</body>\n</html>\n"));
}

TEST(MapPage, TheScriptIsGivenThePanelsAndEveryMarksFacts) {
  MapElement runway = element(6, 1, 16501, 16200, -1, 150);
  runway.inventory = " 1    R: 150  N:16501.0000 E:16200.0000";
  const std::string page = map_page(picture({runway}));
  // One unit north of the centre, no width: 648 pixels a unit, around
  // (420, 428). Seven marks at most: a half size of 7, 26 apart; the
  // count of a stack in 11 pixels up to three digits, then smaller.
  EXPECT_TRUE(
      has(page,
          "<script type=\"application/json\" id=\"vek-data\">{\"run\":false,"
          "\"types\":[\"navaid\",\"polygon\",\"river\",\"road\",\"line\",\"runway\","
          "\"mountain\",\"gates\",\"building\"],\"radius\":7,\"spacing\":26,"
          "\"stackFont\":[0,11,11,11,8,6.5,5.5,4.5],\"centre\":[16500,16200],"
          "\"plot\":{\"box\":[20,76,800,704],\"frame\":[420,428,16500.5,16200,648],"
          "\"all\":[420,428,16500.5,16200,648]},\"insets\":[],"
          "\"marks\":[[6,1,16501,16200,0,0,\" 1    R: 150  N:16501.0000 E:16200.0000\",\"\",[],"
          "\"\"]]}</script>"));
}

TEST(MapPage, ARunsMarksCarryTheirStateAndTheSourcesLine) {
  MapElement old = element(2, 1, 16500, 16200, 5, 0, false, "a");
  old.inventory = " 1    R: 0  N:16500.0000 E:16200.0000 Color: 5 ";
  MapElement changed = element(2, 1, 16500, 16200, 9, 0, false, "A");
  changed.inventory = " 1    R: 0  N:16500.0000 E:16200.0000 Color: 9 ";
  MapElement gone = element(7, 1, 16501, 16201, -1, 0, false, "g");
  gone.inventory = " 1    R: 0  N:16501.0000 E:16201.0000";
  MapElement added = element(9, 1, 16502, 16202, -1, 0, false, "n");
  added.inventory = " 1  ****";
  // What the page's maker tells of them: the changes, a station.
  changed.changes = {"day colour 5 (Light Grey) -> 9 (Yellow)", "byte 30 changed"};
  gone.station = "vor beacon: frequency 113.90";
  const std::string page = map_page(picture({old, gone}), picture({changed, added}));
  EXPECT_TRUE(
      has(page,
          "\"marks\":[[2,1,16500,16200,1,0,\" 1    R: 0  N:16500.0000 E:16200.0000 Color: 9 \","
          "\" 1    R: 0  N:16500.0000 E:16200.0000 Color: 5 \","
          "[\"day colour 5 (Light Grey) -\\u003e 9 (Yellow)\",\"byte 30 changed\"],\"\"],\n"
          "[7,1,16501,16201,3,0,\" 1    R: 0  N:16501.0000 E:16201.0000\",\"\",[],"
          "\"vor beacon: frequency 113.90\"],\n"
          "[9,1,16502,16202,2,0,\" 1  ****\",\"\",[],\"\"]]}"));
  EXPECT_TRUE(has(page, "{\"run\":true,"));
}

TEST(MapPage, NamesCannotEndTheMarkupEarly) {
  const std::string page = map_page(picture({}, 16500, 16200, "</script><b>&\x8e.BGL"));
  EXPECT_TRUE(has(page, "<title>VEK map of &lt;/script&gt;&lt;b&gt;&amp;\xEF\xBF\xBD.BGL</title>"));
  // The page's own two scripts end where they should, and nowhere else.
  size_t ends = 0;
  for (size_t at = page.find("</script"); at != std::string::npos;
       at = page.find("</script", at + 1))
    ++ends;
  EXPECT_EQ(2u, ends);
}

}  // namespace
}  // namespace vek::map_test
