/*
 * Composes the message box texts for a start that failed; showing them is left to the caller. Each
 * function picks Japanese when asked for it and English for any other language, and keeps no
 * state. The content and command line texts carry the caller's error line as it was given, so only
 * the words around it are translated.
 */
#include "desktop/fault_box.h"

#include "desktop/data_folder.h"

namespace {

// Standard error's advice names an option, which a player who double-clicked cannot give.
std::string withoutOptionAdvice(const std::string& problem) {
    const std::string advice = contentOptionAdvice;
    // The advice is cut only where it ends the text, so the same words inside a folder name stay.
    // With "not found; give --content FOLDER" the match is at 9, 9 + 23 is the full length of 32,
    // and "not found" is left.
    const size_t at = problem.rfind(advice);
    return at != std::string::npos && at + advice.size() == problem.size() ? problem.substr(0, at)
                                                                           : problem;
}

}  // namespace

std::string contentFaultBoxText(const std::string& problem, Language language) {
    const std::string details = withoutOptionAdvice(problem);
    if (language == Language::japanese)
        return "ゲームのファイルが見つかりません。\n\n"
               "まず zip ファイルを丸ごと展開してください（エクスプローラーで zip "
               "ファイルを右クリックし、「すべて展開...」）。そのあと、展開したフォルダーの中の "
               "kobbel.exe を起動してください。content フォルダーは kobbel.exe "
               "と同じフォルダーに置いたままにしてください。\n\n詳細: " +
               details;
    return "kobbel cannot find its game files.\n\n"
           "Unzip the whole zip file first (in Explorer, right-click the zip file and choose "
           "\"Extract All...\"), then start kobbel.exe in the unzipped folder. Keep the content "
           "folder in the same folder as kobbel.exe.\n\nDetails: " +
           details;
}

std::string windowFaultBoxText(Language language) {
    if (language == Language::japanese)
        return "ゲームのウィンドウまたは音声を開けませんでした。\n\n"
               "Windows を再起動するか、グラフィックス ドライバーを更新してから、もう一度 "
               "kobbel.exe を起動してください。";
    return "kobbel could not open its window or its sound.\n\n"
           "Restart Windows or update the graphics driver, then start kobbel.exe again.";
}

std::string commandLineFaultBoxText(const std::string& error, Language language) {
    if (language == Language::japanese)
        return "コマンド ラインを読めません: " + error +
               "\n\nオプションの一覧は kobbel.exe --help "
               "で見られます。オプションなしで起動すれば、そのまま遊べます。";
    return "kobbel cannot read its command line: " + error +
           "\n\nkobbel.exe --help lists the options. Started without options, the game "
           "simply plays.";
}
