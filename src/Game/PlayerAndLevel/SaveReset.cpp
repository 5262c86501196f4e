// The reset of a new game and of the game over. The new file is made whole before it replaces the
// old one: its fifteen keys are written into an ini of no file, whose text then goes to
// "SaveGame.sav" in one write through a temporary file renamed over it. The old file is never
// deleted first, so a crash leaves the old file or the new one, and a copy in the program folder
// (where reads fall back) changes nothing: the save folder's file is written all the same.
#include <string>

#include "Game/PlayerAndLevel/SaveFile.h"

namespace game::save {
namespace {

// An ini of no file whose text is taken at its end.
class Staged : public Bracket {
public:
    Staged() : Bracket(Unnamed{}) {}
    using Bracket::Close;
};

std::string TextOf(const Value& text) {
    return text.Text() ? text.Text() : "";
}

void ReadCarried(Carried& c, double filtrosFallback) {
    {
        const Bracket file;
        c.tempo = file.ReadText(kTempo);
        c.clima = file.ReadText(kClima);
        c.idioma = file.Read(kIdioma);
        c.idiomaSelecionado = file.ReadText(kIdiomaSelecionado);
        c.totalMoedas = file.Read(kTotalMoedas);
        c.highScore = file.Read(kHighScore);
        c.menina = file.Read(kMenina);
        c.segundos = file.Read(kSegundos);
        c.minutos = file.Read(kMinutos);
        c.horas = file.Read(kHoras);
        c.total = file.Read(kTotal);
    }
    const Bracket file;
    c.filtros = file.Read(kFiltros, filtrosFallback);
    c.detalhes = file.Read(kDetalhes);
    c.sons = file.Read(kSons);
}

// The new file's text, its keys written in the reset's order.
std::string NewFileText(const Carried& c) {
    Staged file;
    file.WriteText(kTempo, fn::string(c.tempo));
    file.WriteText(kClima, fn::string(c.clima));
    file.Write(kIdioma, fn::string(c.idioma));
    file.WriteText(kIdiomaSelecionado, c.idiomaSelecionado);
    file.Write(kTotalMoedas, c.totalMoedas);
    file.Write(kHighScore, c.highScore);
    file.Write(kFiltros, c.filtros);
    file.Write(kDetalhes, c.detalhes);
    file.Write(kSons, c.sons);
    file.Write(kTutorial, false);
    file.Write(kMenina, c.menina);
    file.Write(kSegundos, c.segundos);
    file.Write(kMinutos, c.minutos);
    file.Write(kHoras, c.horas);
    file.Write(kTotal, c.total);
    return TextOf(file.Close());
}

// The text as the ini layer gives it back once it has read it.
std::string AsRead(const std::string& text) {
    fn::ini_open_from_string(text);
    return TextOf(fn::ini_close());
}

// Writes the text as the file in one replacing write; true when the file now holds it (a write that
// failed has left the old file and said so in one line).
bool Replace(const std::string& text) {
    const Value handle = fn::file_text_open_write(kFileName);
    if (handle < 1) return false;
    fn::file_text_write_string(handle, text);
    fn::file_text_close(handle);
    fn::ini_open(kFileName);
    const std::string stored = TextOf(fn::ini_close()); // before another ini opens
    return stored == AsRead(text);
}

} // namespace

Carried Reset(double filtrosFallback) {
    Carried carried;
    ReadCarried(carried, filtrosFallback);
    carried.written = Replace(NewFileText(carried));
    return carried;
}

} // namespace game::save
