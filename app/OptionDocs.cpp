/*
 * Builds the man page and the bash, zsh and fish completion scripts as strings, looping over the
 * one option table from AppOptionDocs, so an option added there reaches all four. The three shell
 * writers ask CompletionOf what may follow an option and put the answer in their own syntax. What
 * surrounds the options, such as the sim command and its words, is fixed text repeated in each
 * writer, so a change to it has to be made in each. No state is kept between calls.
 */
#include "app/OptionDocs.h"

#include <vector>

#include "app/AppOptions.h"
#include "app/Version.h"
#include "app/sim/Strategy.h"

namespace OptionDocs {

namespace {

// What a shell offers after an option: files, folders, a fixed list of words or nothing.
enum class Complete { Nothing, File, Folder, Words };

struct Completion {
    Complete kind = Complete::Nothing;
    std::string words;  // space-separated, for Words
    std::string glob;   // for File: the names it offers ("*.png")
};

// Goes by the value's placeholder first and by the option's name only after that, so the
// placeholder's exact spelling in the option table matters: a new one such as "PATH" would fall
// through to Nothing. Flags without a value end there too.
Completion CompletionOf(const OptionDoc& o) {
    if (o.value == "DIR") return {Complete::Folder, "", ""};
    if (o.value == "FILE.mp4") return {Complete::File, "", "*.mp4"};
    if (o.value == "FILE") return {Complete::File, "", "*.png"};
    if (o.name == "--ads") return {Complete::Words, "none local", ""};
    if (o.name == "--strategy") {
        std::string words = sim::StrategyNames();
        std::string out;
        // Only the commas are dropped, so the spaces between names must come from the list itself:
        // "a, b" gives "a b", but "a,b" would give "ab".
        for (char c : words)
            if (c != ',') out += c;
        return {Complete::Words, out, ""};
    }
    return {};
}

// Text as roff reads it: backslashes and hyphens escaped, no line starting with a control.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // The zero-width \& moves the dot or quote off the start of the line, where roff would take it
    // for a request: ".5 s" becomes "\&.5 s". Escaping leaves both characters as they are, so
    // testing the finished text is enough.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

// Text inside single quotes of a shell word.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    // A single-quoted word cannot hold a single quote, so each one closes the word, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

// Only the version and the table's texts pass through Roff. The literals are roff source already,
// so a hyphen or backslash added to them has to be escaped by hand.
std::string ManPage() {
    const std::string version = VersionLine();
    std::string page = ".TH DEALWICK 6 \"\" \"" + Roff(version) + "\" \"Games\"\n";
    page +=
        ".SH NAME\n"
        "dealwick \\- trade toys across a desk with a computer opponent\n"
        ".SH SYNOPSIS\n"
        ".B dealwick\n"
        "[\\fIOPTION\\fR]...\n"
        ".br\n"
        ".B dealwick sim\n"
        "[\\fIOPTION\\fR]...\n"
        ".br\n"
        ".B dealwick sim merge\n"
        "\\fIRUN\\fR... \\fB\\-\\-out\\fR \\fIDIR\\fR\n"
        ".SH DESCRIPTION\n"
        "A single-player, hyper-casual 3D trading game: you and a computer opponent sit at a "
        "trading desk and swap toys until both accept, or one walks away.\n"
        ".PP\n"
        "Drag a toy up out of the strip at the bottom onto your half of the desk. The opponent "
        "answers with toys of its own, an emote or a button. Press the green V to accept, the "
        "yellow + to ask for more, the red X to walk away. Escape is the back key, F12 saves a "
        "screenshot.\n"
        ".SH OPTIONS\n";
    for (const OptionDoc& o : AppOptionDocs()) {
        // .TP takes the next line as the entry's tag and what follows as its indented body, so the
        // name and value must share one line and the help must start a new one.
        page += ".TP\n.B " + Roff(o.name);
        if (!o.value.empty()) page += " \\fI" + Roff(o.value) + "\\fR";
        page += "\n" + Roff(o.help) + "\n";
    }
    page +=
        ".TP\n.B \\-\\-help\nprint the options and exit\n"
        ".SH BALANCING RUNS\n"
        ".B dealwick sim\n"
        "plays simulated players through the headless game, each in a worker process of its "
        "own, and writes trades.csv, players.csv, settings.csv, report.html and charts/ into "
        "the folder given by \\fB\\-\\-out\\fR;\n"
        ".B dealwick sim merge\n"
        "joins runs over different seeds into one.\n"
        ".B dealwick sim \\-\\-help\n"
        "lists their options.\n"
        ".SH FILES\n"
        ".TP\n.I $XDG_DATA_HOME/dealwick3d/\n"
        "the preference store (prefs.sqlite) and the local SDK files (default "
        "~/.local/share/dealwick3d)\n"
        ".TP\n.I $XDG_STATE_HOME/dealwick3d/\n"
        "the analytics events (analytics.jsonl; default ~/.local/state/dealwick3d)\n"
        ".TP\n.I XDG_PICTURES_DIR\n"
        "where F12 saves screenshots (the Pictures folder of xdg-user-dirs, else the data "
        "folder)\n"
        ".PP\n"
        "With \\fB\\-\\-data\\-dir\\fR everything goes into that one folder.\n"
        ".SH ENVIRONMENT\n"
        ".TP\n.B DEALWICK_RESOURCES\n"
        "a folder of the game's resources, looked in before the installed ones\n"
        ".TP\n.B XDG_DATA_DIRS\n"
        "where the installed resources are looked for (dealwick3d in each)\n"
        ".SH EXIT STATUS\n"
        "0 when the run ended as asked; 1 when it failed (no resources, a trade stuck, a "
        "screenshot or recording not written); 2 for a bad command line; 3 when a headless "
        "run could not save the player's progress.\n";
    return page;
}

// Options that take a value get a case arm on the previous word; flags get none and fall to the
// last arm, which offers sim and the option names again. For --ads with a value the arm reads:
// --ads) COMPREPLY=($(compgen -W "none local" -- "$cur")) ;;
std::string BashCompletion() {
    std::string valueCases, words = "sim";
    for (const OptionDoc& o : AppOptionDocs()) {
        words += " " + o.name;
        if (o.value.empty()) continue;
        const Completion c = CompletionOf(o);
        valueCases += "        " + o.name + ") ";
        // In the file arm, -X with a leading "!" removes the names that do not match the glob, and
        // plusdirs adds folders back so a person can still walk down into them. The Nothing arm
        // must be written out as well: without it the last arm would offer option names as the
        // value.
        if (c.kind == Complete::Folder)
            valueCases += "COMPREPLY=($(compgen -d -- \"$cur\")) ;;\n";
        else if (c.kind == Complete::File)
            valueCases +=
                "COMPREPLY=($(compgen -f -o plusdirs -X '!" + c.glob + "' -- \"$cur\")) ;;\n";
        else if (c.kind == Complete::Words)
            valueCases += "COMPREPLY=($(compgen -W \"" + c.words + "\" -- \"$cur\")) ;;\n";
        else
            valueCases += "COMPREPLY=() ;;\n";
    }
    return "# bash completion for dealwick                             -*- shell-script -*-\n"
           "_dealwick() {\n"
           "    local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
           "    if [[ ${COMP_WORDS[1]} == sim ]]; then\n"
           "        [[ $COMP_CWORD -eq 2 ]] && COMPREPLY=($(compgen -W \"merge --help\" -- "
           "\"$cur\"))\n"
           "        [[ $prev == --out ]] && COMPREPLY=($(compgen -d -- \"$cur\"))\n"
           "        return\n"
           "    fi\n"
           "    case \"$prev\" in\n" +
           valueCases + "        *) COMPREPLY=($(compgen -W \"" + words +
           " --help\" -- \"$cur\")) ;;\n"
           "    esac\n"
           "} &&\n"
           "    complete -F _dealwick dealwick\n";
}

std::string ZshCompletion() {
    std::string args;
    for (const OptionDoc& o : AppOptionDocs()) {
        std::string help;
        // Brackets and colons separate the parts of an _arguments spec, so in the help they are
        // swapped for round brackets and spaces: "size [px]: width" becomes "size (px)  width".
        for (char c : o.help) help += c == '[' ? '(' : c == ']' ? ')' : c == ':' ? ' ' : c;
        std::string spec = o.name + (o.value.empty() ? "" : "=") + "[" + help + "]";
        if (!o.value.empty()) {
            const Completion c = CompletionOf(o);
            // The parts are name, help, message and action, as in --opt=[help]:DIR:_files -/ for a
            // folder. With Nothing the action stays empty, so zsh has the placeholder to show but
            // no matches to offer.
            spec += ":" + o.value + ":";
            if (c.kind == Complete::Folder) spec += "_files -/";
            if (c.kind == Complete::File) spec += "_files -g \"" + c.glob + "\"";
            if (c.kind == Complete::Words) spec += "(" + c.words + ")";
        }
        // Each spec ends in a backslash to carry the command on, so the fixed line that closes the
        // list must stay last and have none.
        args += "  " + Quoted(spec) + " \\\n";
    }
    return "#compdef dealwick\n"
           "# zsh completion for dealwick\n"
           "if [[ $words[2] == sim ]]; then\n"
           "  _arguments '2: :(merge)' '--out=[the folder to write into]:DIR:_files -/' '*: "
           ":_files -/'\n"
           "  return\n"
           "fi\n"
           "_arguments \\\n" +
           args + "  '--help[print the options and exit]' \\\n  '1: :(sim)'\n";
}

std::string FishCompletion() {
    std::string out =
        "# fish completion for dealwick\n"
        "complete -c dealwick -n __fish_use_subcommand -f -a sim -d 'balancing runs'\n"
        "complete -c dealwick -n '__fish_seen_subcommand_from sim' -f -a merge -d 'join runs'\n";
    for (const OptionDoc& o : AppOptionDocs()) {
        // The -l switch wants the long name without its dashes, so names in the table must begin
        // with "--": "--ads" gives "ads".
        std::string line =
            "complete -c dealwick -n 'not __fish_seen_subcommand_from sim' -l " + o.name.substr(2);
        const Completion c = CompletionOf(o);
        // The empty value is tested before the kind, so a flag gets -f (no file names) and does
        // not ask for an argument. The -x of the other branches means an argument is required and
        // files are not offered; -r -F requires one and does offer files, of any type, as the glob
        // is not used here.
        if (o.value.empty())
            line += " -f";
        else if (c.kind == Complete::Folder)
            line += " -x -a '(__fish_complete_directories)'";
        else if (c.kind == Complete::File)
            line += " -r -F";
        else if (c.kind == Complete::Words)
            line += " -x -a " + Quoted(c.words);
        else
            line += " -x";
        out += line + " -d " + Quoted(o.help) + "\n";
    }
    return out;
}

}  // namespace OptionDocs
