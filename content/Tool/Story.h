// The story's pages (texts/story.txt) and the header the game's code reads them from. One record
// per page and language:
//
//     @oStory 0 ingles
//     There was a little fellow who lived all alone ...
//
// "@<screen> <page> <language>" starts a record; the lines below it, up to the next record, are one
// paragraph (joined by single blanks: the typewriter box wraps it). Lines starting with "#" before
// the first record are comments. Every screen has its pages numbered from 0 without a gap, each in
// both languages ("ingles" and "portugues"); a page is never empty, holds no control character and
// is well-formed UTF-8.
#pragma once

#include <string>
#include <vector>

struct StoryPage {
    std::string screen;   // the story screen's object name
    int page = 0;
    std::string language; // "ingles" or "portugues"
    std::string text;     // UTF-8
    int line = 0;         // where its record starts in the file
};

// Reads and checks texts/story.txt; a fault ends the build with the file and line.
std::vector<StoryPage> Story_Load(const std::string& contentDir);
// GameStory.h: each screen's pages by language (game::story::oStory.ingles[0]), and every record
// in file order (game::story::kAll).
std::string Story_Header(const std::vector<StoryPage>& pages);
