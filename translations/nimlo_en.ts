<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CStringTable</name>
    <message>
        <source>OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを確認してください。</source>
        <translation>OLE initialization failed. Make sure that the OLE libraries are the correct version.</translation>
    </message>
    <message>
        <source>Nimlo Draw 0.1

NimloDraw
Nimlo Draw Files (*.nmlf)
.nmlf
NimloDraw.Document
NimloDraw.Document</source>
        <translation>Nimlo Draw 0.1

NimloDraw
Nimlo Draw Files (*.nmlf)
.nmlf
NimloDraw.Document
NimloDraw.Document</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>ツール(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>制御(&amp;C)</source>
        <translation>&amp;Control</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>新規作成	Ctrl+N(&amp;N)</source>
        <translation>&amp;New	Ctrl+N</translation>
    </message>
    <message>
        <source>開く...	Ctrl+O(&amp;O)</source>
        <translation>&amp;Open...	Ctrl+O</translation>
    </message>
    <message>
        <source>上書き保存	Ctrl+S(&amp;S)</source>
        <translation>&amp;Save	Ctrl+S</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>最近使ったファイル</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>アプリケーションの終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>印刷(&amp;P)...	Ctrl+P</source>
        <translation>&amp;Print...	Ctrl+P</translation>
    </message>
    <message>
        <source>元に戻す	Ctrl+Z(&amp;U)</source>
        <translation>&amp;Undo	Ctrl+Z</translation>
    </message>
    <message>
        <source>やり直し	Ctrl+Y(&amp;R)</source>
        <translation>&amp;Redo	Ctrl+Y</translation>
    </message>
    <message>
        <source>切り取り	Ctrl+X(&amp;T)</source>
        <translation>Cu&amp;t	Ctrl+X</translation>
    </message>
    <message>
        <source>コピー	Ctrl+C(&amp;C)</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>貼り付け	Ctrl+V(&amp;P)</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>選択(&amp;S)	V</source>
        <translation>&amp;Selection	V</translation>
    </message>
    <message>
        <source>ダイレクト選択(&amp;D)	A</source>
        <translation>&amp;Direct Selection	A</translation>
    </message>
    <message>
        <source>範囲選択(&amp;R)	M</source>
        <translation>Ma&amp;rquee Selection	M</translation>
    </message>
    <message>
        <source>ペン(&amp;P)	P</source>
        <translation>&amp;Pen	P</translation>
    </message>
    <message>
        <source>追加ペン(&amp;A)	=</source>
        <translation>&amp;Add Anchor Point	=</translation>
    </message>
    <message>
        <source>削除ペン(&amp;N)	-</source>
        <translation>Delete A&amp;nchor Point	-</translation>
    </message>
    <message>
        <source>再生(&amp;P)	Enter</source>
        <translation>&amp;Play	Enter</translation>
    </message>
    <message>
        <source>停止(&amp;S)	Enter</source>
        <translation>&amp;Stop	Enter</translation>
    </message>
    <message>
        <source>最初(&amp;F)</source>
        <translation>&amp;First Frame</translation>
    </message>
    <message>
        <source>1フレーム戻る(&amp;B)	,</source>
        <translation>Step &amp;Backward One Frame	,</translation>
    </message>
    <message>
        <source>1フレーム進む(&amp;N)	.</source>
        <translation>Step Forward O&amp;ne Frame	.</translation>
    </message>
    <message>
        <source>最後(&amp;L)</source>
        <translation>&amp;Last Frame</translation>
    </message>
    <message>
        <source>ツール バー(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>左ツールバー(&amp;L)</source>
        <translation>&amp;Left Toolbar</translation>
    </message>
    <message>
        <source>ステータス バー(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>ズームイン	Ctrl++(&amp;I)</source>
        <translation>Zoom &amp;In	Ctrl++</translation>
    </message>
    <message>
        <source>ズームアウト	Ctrl+-(&amp;O)</source>
        <translation>Zoom &amp;Out	Ctrl+-</translation>
    </message>
    <message>
        <source>100%	Ctrl+0(&amp;Z)</source>
        <translation>&amp;100%	Ctrl+0</translation>
    </message>
    <message>
        <source>全体を表示	Ctrl+9(&amp;W)</source>
        <translation>Fit in &amp;Window	Ctrl+9</translation>
    </message>
    <message>
        <source>バージョン情報 NimloDraw(&amp;A)...</source>
        <translation>&amp;About NimloDraw...</translation>
    </message>
    <message>
        <source>新規</source>
        <translation>New</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>切取</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>ｺﾋﾟｰ</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>貼付</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>最初</source>
        <translation>First</translation>
    </message>
    <message>
        <source>前へ</source>
        <translation>Prev</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>再生</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>次へ</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>最後</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>情報</source>
        <comment>toolbar caption</comment>
        <translation>About</translation>
    </message>
    <message>
        <source>選択</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>範囲</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>ペン</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>バージョン情報 Nimlo Studio</source>
        <translation>About Nimlo Studio</translation>
    </message>
    <message>
        <source>NimloDraw Version 0.1</source>
        <translation>NimloDraw Version 0.1</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Nimlo Draw の作者たち</source>
        <translation>Copyright (C) 2026 The Nimlo Draw authors</translation>
    </message>
    <message>
        <source>メール: nimlo@example.org</source>
        <translation>Mail: nimlo@example.org</translation>
    </message>
    <message>
        <source>https://example.org/nimlo</source>
        <translation>https://example.org/nimlo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>TODO: フォームのコントロールをここに配置してください。</source>
        <translation>TODO: Place form controls on this dialog.</translation>
    </message>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>%1 への変更を保存しますか?</source>
        <translation>Save changes to %1?</translation>
    </message>
    <message>
        <source>ファイル %1 を開けませんでした。
%2</source>
        <translation>Could not open the file %1.
%2</translation>
    </message>
    <message>
        <source>ファイル %1 を保存できませんでした。
%2</source>
        <translation>Could not save the file %1.
%2</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>ツール バー</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>左ツールバー</source>
        <translation>Left Toolbar</translation>
    </message>
    <message>
        <source>ファイルが見つかりません。</source>
        <translation>The file was not found.</translation>
    </message>
    <message>
        <source>ファイルではありません。</source>
        <translation>This is not a file.</translation>
    </message>
    <message>
        <source>ファイルを読み込めません。</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>ファイルに書き込めません。</source>
        <translation>The file cannot be written.</translation>
    </message>
    <message>
        <source>ファイルを開けません。</source>
        <translation>The file cannot be opened.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます (%1 バイト)。</source>
        <translation>The file is too large (%1 bytes).</translation>
    </message>
    <message>
        <source>Nimlo Draw の図面ファイルではありません。</source>
        <translation>This is not a Nimlo Draw drawing.</translation>
    </message>
    <message>
        <source>より新しい形式 (バージョン %1) のファイルです。</source>
        <translation>The file has a newer format (version %1).</translation>
    </message>
    <message>
        <source>形式が正しくありません。</source>
        <translation>The format is not valid.</translation>
    </message>
    <message>
        <source>ファイルが途中で終わっています。</source>
        <translation>The file ends too early.</translation>
    </message>
    <message>
        <source>パスが多すぎます (%1)。</source>
        <translation>Too many paths (%1).</translation>
    </message>
    <message>
        <source>点が多すぎます (%1)。</source>
        <translation>Too many points (%1).</translation>
    </message>
    <message>
        <source>点の数 %1 が正しくありません。</source>
        <translation>The point count %1 is not valid.</translation>
    </message>
    <message>
        <source>座標 %1 が範囲外です。</source>
        <translation>The coordinate %1 is out of range.</translation>
    </message>
    <message>
        <source>既存のファイルを置き換えられません。</source>
        <translation>The existing file cannot be replaced.</translation>
    </message>
    <message>
        <source>%1 行目: </source>
        <translation>Line %1: </translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All Files (*)</translation>
    </message>
    <message>
        <source>使い方: nimlo-draw [スイッチ] [--] [ファイル]
スイッチは / または - で始まり、大文字と小文字を区別しません (-h, -v, --help, --version を除く)。
</source>
        <translation>Usage: nimlo-draw [switches] [--] [file]
Switches start with / or - and ignore case (except -h, -v, --help and --version).
</translation>
    </message>
    <message>
        <source>  ファイル                    開く図面ファイル (.nmlf)。ないときは新しい図面で始まります。</source>
        <translation>  file                        The drawing to open (.nmlf). Without it, a new drawing starts.</translation>
    </message>
    <message>
        <source>  -h, --help                  この使い方を表示して終了します。</source>
        <translation>  -h, --help                  Show this help and exit.</translation>
    </message>
    <message>
        <source>  -v, --version               バージョンを表示して終了します。</source>
        <translation>  -v, --version               Show the version and exit.</translation>
    </message>
    <message>
        <source>  --                          これ以降の引数をすべてファイル名として扱います。</source>
        <translation>  --                          Treat every argument after this as a file name.</translation>
    </message>
    <message>
        <source>  /p ファイル                 ファイルを既定のプリンターで印刷します。</source>
        <translation>  /p file                     Print the file on the default printer.</translation>
    </message>
    <message>
        <source>  /pt ファイル [プリンター]   ファイルを指定のプリンターで印刷します。</source>
        <translation>  /pt file [printer]          Print the file on the given printer.</translation>
    </message>
    <message>
        <source>  /register, /regserver       デスクトップへの登録を行って終了します。</source>
        <translation>  /register, /regserver       Register with the desktop and exit.</translation>
    </message>
    <message>
        <source>  /unregister, /unregserver   デスクトップへの登録を取り消して終了します。</source>
        <translation>  /unregister, /unregserver   Remove the desktop registration and exit.</translation>
    </message>
    <message>
        <source>  /dde, /embedding, /automation
                              受け付けますが、通常どおり起動します。</source>
        <translation>  /dde, /embedding, /automation
                              Accepted, but the program starts as usual.</translation>
    </message>
    <message>
        <source>
終了コード:
  0  正常に終了しました (-h、-v、/register、/unregister、印刷ジョブの受け付けを含みます)。
  1  ファイルを開けなかったか、印刷または書き出しができませんでした。
  2  --export の引数が正しくありません。</source>
        <translation>
Exit codes:
  0  Success (including -h, -v, /register, /unregister and an accepted print job).
  1  A file could not be opened, printed or exported.
  2  The arguments of --export are not valid.</translation>
    </message>
    <message>
        <source>ファイル %1 を印刷できませんでした。
%2</source>
        <translation>Could not print the file %1.
%2</translation>
    </message>
    <message>
        <source>既定のプリンターがありません。</source>
        <translation>There is no default printer.</translation>
    </message>
    <message>
        <source>プリンター %1 が見つかりません。</source>
        <translation>The printer %1 was not found.</translation>
    </message>
    <message>
        <source>%1 で印刷を開始できません。</source>
        <translation>Printing cannot start on %1.</translation>
    </message>
    <message>
        <source>%1 が印刷ジョブを受け付けませんでした (%2)。</source>
        <translation>%1 did not accept the print job (%2).</translation>
    </message>
    <message>
        <source>%1 には印刷できる範囲がありません。</source>
        <translation>%1 has no printable area.</translation>
    </message>
    <message>
        <source>クリップボードに貼り付けられるパスがありません。</source>
        <translation>The clipboard holds no paths to paste.</translation>
    </message>
    <message>
        <source>クリップボードの画像は貼り付けられません。パスだけを貼り付けられます。</source>
        <translation>Images on the clipboard cannot be pasted. Only paths can be pasted.</translation>
    </message>
    <message>
        <source>クリップボードのテキストは Nimlo Draw の図面ではありません。</source>
        <translation>The text on the clipboard is not a Nimlo Draw drawing.</translation>
    </message>
    <message>
        <source>クリップボードの図面を貼り付けられません。%1</source>
        <translation>The drawing on the clipboard cannot be pasted. %1</translation>
    </message>
    <message>
        <source>貼り付けるとパスが %1 を超えるため、貼り付けられません。</source>
        <translation>Cannot paste: there would be more than %1 paths.</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>ファイルは書き込み禁止です。別の名前で保存してください。</source>
        <translation>The file is write-protected. Save it under another name.</translation>
    </message>
    <message>
        <source>リンク先のフォルダーが存在しません。</source>
        <translation>The folder the link points to does not exist.</translation>
    </message>
    <message>
        <source>ディスプレイを開けません。DISPLAY または QT_QPA_PLATFORM を確認してください。</source>
        <translation>Cannot open a display. Check DISPLAY or QT_QPA_PLATFORM.</translation>
    </message>
    <message>
        <source>エクスポート(&amp;E)...</source>
        <translation>&amp;Export...</translation>
    </message>
    <message>
        <source>エクスポート</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>ファイル名(&amp;N):</source>
        <translation>File &amp;name:</translation>
    </message>
    <message>
        <source>参照(&amp;B)...</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <source>ファイルの種類(&amp;T):</source>
        <translation>File &amp;type:</translation>
    </message>
    <message>
        <source>フレーム</source>
        <translation>Frames</translation>
    </message>
    <message>
        <source>表示中のフレーム(&amp;S)</source>
        <translation>&amp;Current frame</translation>
    </message>
    <message>
        <source>範囲(&amp;R):</source>
        <translation>&amp;Range:</translation>
    </message>
    <message>
        <source>から</source>
        <translation>to</translation>
    </message>
    <message>
        <source>倍率(&amp;Z):</source>
        <translation>&amp;Scale:</translation>
    </message>
    <message>
        <source>SVG 画像 (*.svg)</source>
        <translation>SVG Image (*.svg)</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation>PNG Image (*.png)</translation>
    </message>
    <message>
        <source>PNG 連番画像 (*.png)</source>
        <translation>PNG Sequence (*.png)</translation>
    </message>
    <message>
        <source>PDF 文書 (*.pdf)</source>
        <translation>PDF Document (*.pdf)</translation>
    </message>
    <message>
        <source>GIF アニメーション (*.gif)</source>
        <translation>Animated GIF (*.gif)</translation>
    </message>
    <message>
        <source>MP4 動画 H.264 (*.mp4)</source>
        <translation>MP4 Video H.264 (*.mp4)</translation>
    </message>
    <message>
        <source>WebM 動画 VP9 (*.webm)</source>
        <translation>WebM Video VP9 (*.webm)</translation>
    </message>
    <message>
        <source>エクスポートしています... %1 / %2 フレーム</source>
        <translation>Exporting... frame %1 of %2</translation>
    </message>
    <message>
        <source>ファイル %1 にエクスポートできませんでした。
%2</source>
        <translation>Could not export to the file %1.
%2</translation>
    </message>
    <message>
        <source>エクスポートを中止しました。ファイルは作成されていません。</source>
        <translation>Export cancelled. No file was created.</translation>
    </message>
    <message>
        <source>ファイルの種類がわかりません。拡張子は svg, png, pdf, gif, mp4, webm のいずれかにしてください。</source>
        <translation>Unknown file type. Use one of the extensions svg, png, pdf, gif, mp4 or webm.</translation>
    </message>
    <message>
        <source>フレームの範囲が正しくありません。0 から %1 までの範囲を指定してください。</source>
        <translation>The frame range is not valid. Give a range from 0 to %1.</translation>
    </message>
    <message>
        <source>この種類のファイルには 1 フレームだけを書き出せます。</source>
        <translation>This file type holds only one frame.</translation>
    </message>
    <message>
        <source>倍率は 0 より大きく %1 以下の数で指定してください。</source>
        <translation>The scale must be a number greater than 0 and at most %1.</translation>
    </message>
    <message>
        <source>画像の大きさが 0 です。</source>
        <translation>The picture has a size of 0.</translation>
    </message>
    <message>
        <source>画像が大きすぎます。一辺 %1 ピクセルまでにしてください。</source>
        <translation>The picture is too large. Keep each side at most %1 pixels.</translation>
    </message>
    <message>
        <source>動画の書き出しには ffmpeg が必要ですが、見つかりません。</source>
        <translation>Exporting a video needs ffmpeg, which was not found.</translation>
    </message>
    <message>
        <source>ffmpeg が動画を作成できませんでした: %1</source>
        <translation>ffmpeg could not make the video: %1</translation>
    </message>
    <message>
        <source>ファイルに書き込めません: %1</source>
        <translation>Cannot write the file: %1</translation>
    </message>
    <message>
        <source>ファイルを置き換えられません: %1</source>
        <translation>Cannot replace the file: %1</translation>
    </message>
    <message>
        <source>引数 %1 が正しくありません。</source>
        <translation>The argument %1 is not valid.</translation>
    </message>
    <message>
        <source>ファイル名を指定してください。</source>
        <translation>Give a file name.</translation>
    </message>
    <message>
        <source>レイヤーが多すぎます (%1)。</source>
        <translation>Too many layers (%1).</translation>
    </message>
    <message>
        <source>フレームが多すぎます (%1)。</source>
        <translation>Too many frames (%1).</translation>
    </message>
    <message>
        <source>キーフレームが多すぎます (%1)。</source>
        <translation>Too many keyframes (%1).</translation>
    </message>
    <message>
        <source>ファイル全体の点が多すぎます (%1)。</source>
        <translation>Too many points in the whole file (%1).</translation>
    </message>
    <message>
        <source>フレームレート %1 が正しくありません。</source>
        <translation>The frame rate %1 is not valid.</translation>
    </message>
    <message>
        <source>レイヤーがロックされています。</source>
        <translation>The layer is locked.</translation>
    </message>
    <message>
        <source>ファイルを仕上げています... %1 フレーム</source>
        <translation>Finishing the file... %1 frames</translation>
    </message>
    <message>
        <source>図面ファイルそのものには書き出せません。別の名前を指定してください: %1</source>
        <translation>Cannot export over the drawing itself. Give another name: %1</translation>
    </message>
    <message>
        <source>フォルダーは置き換えられません: %1</source>
        <translation>A folder cannot be replaced: %1</translation>
    </message>
    <message>
        <source>名前付きパイプは置き換えられません: %1</source>
        <translation>A named pipe cannot be replaced: %1</translation>
    </message>
    <message>
        <source>デバイスは置き換えられません: %1</source>
        <translation>A device cannot be replaced: %1</translation>
    </message>
    <message>
        <source>ソケットは置き換えられません: %1</source>
        <translation>A socket cannot be replaced: %1</translation>
    </message>
    <message>
        <source>書き込み禁止のファイルは置き換えられません: %1</source>
        <translation>A write-protected file cannot be replaced: %1</translation>
    </message>
    <message>
        <source>リンク先のフォルダーが存在しません: %1</source>
        <translation>The folder the link points to does not exist: %1</translation>
    </message>
    <message>
        <source>フレームの挿入	F5(&amp;I)</source>
        <translation>&amp;Insert Frame	F5</translation>
    </message>
    <message>
        <source>キーフレームの挿入	F8(&amp;K)</source>
        <translation>Insert &amp;Keyframe	F8</translation>
    </message>
    <message>
        <source>空白キーフレームの挿入	F7(&amp;E)</source>
        <translation>Insert &amp;Blank Keyframe	F7</translation>
    </message>
    <message>
        <source>フレームの削除	Shift+F5(&amp;R)</source>
        <translation>&amp;Remove Frame	Shift+F5</translation>
    </message>
    <message>
        <source>キーフレームのクリア	Shift+F8(&amp;C)</source>
        <translation>&amp;Clear Keyframe	Shift+F8</translation>
    </message>
    <message>
        <source>レイヤーの追加	Ctrl+Shift+N(&amp;A)</source>
        <translation>&amp;Add Layer	Ctrl+Shift+N</translation>
    </message>
    <message>
        <source>レイヤーの削除(&amp;D)</source>
        <translation>&amp;Delete Layer</translation>
    </message>
    <message>
        <source>レイヤー名の変更...	F2(&amp;M)</source>
        <translation>Rena&amp;me Layer...	F2</translation>
    </message>
    <message>
        <source>レイヤーを上へ	Ctrl+Shift+Up(&amp;U)</source>
        <translation>Move Layer &amp;Up	Ctrl+Shift+Up</translation>
    </message>
    <message>
        <source>レイヤーを下へ	Ctrl+Shift+Down(&amp;W)</source>
        <translation>Move Layer Do&amp;wn	Ctrl+Shift+Down</translation>
    </message>
    <message>
        <source>レイヤー名の変更</source>
        <translation>Rename Layer</translation>
    </message>
    <message>
        <source>レイヤー名:</source>
        <translation>Layer name:</translation>
    </message>
    <message>
        <source>オニオンスキン(&amp;N)</source>
        <translation>O&amp;nion Skin</translation>
    </message>
    <message>
        <source>クリップボードのレイヤーとフレームは貼り付けられません。パスだけを貼り付けられます。</source>
        <translation>Layers and frames on the clipboard cannot be pasted. Only paths can be pasted.</translation>
    </message>
    <message>
        <source>選択したパスをクリップボードに入れられません。%1</source>
        <translation>The selected paths cannot be put on the clipboard. %1</translation>
    </message>
    <message>
        <source>レイヤー名 (制御文字は使えません):</source>
        <translation>Layer name (control characters are not allowed):</translation>
    </message>
    <message>
        <source>アンチエイリアス(&amp;A)</source>
        <translation>&amp;Antialiasing</translation>
    </message>
    <message>
        <source>%1 / %2 (%3 秒)</source>
        <translation>%1 / %2 (%3 s)</translation>
    </message>
    <message>
        <source>書き出す大きさ: %1 × %2 ピクセル</source>
        <translation>Export size: %1 × %2 pixels</translation>
    </message>
    <message>
        <source>%1 に書き出しました。</source>
        <translation>Exported to %1.</translation>
    </message>
    <message>
        <source>プロパティ</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>スウォッチ</source>
        <translation>Swatches</translation>
    </message>
    <message>
        <source>レイヤー</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>ドキュメント</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>情報</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>線の色(&amp;S):</source>
        <translation>&amp;Stroke color:</translation>
    </message>
    <message>
        <source>線の幅(&amp;W):</source>
        <translation>Stroke &amp;width:</translation>
    </message>
    <message>
        <source>塗り(&amp;I)</source>
        <translation>F&amp;ill</translation>
    </message>
    <message>
        <source>閉じたパス(&amp;D)</source>
        <translation>Close&amp;d path</translation>
    </message>
    <message>
        <source>混在</source>
        <translation>Mixed</translation>
    </message>
    <message>
        <source>線の色</source>
        <translation>Stroke Color</translation>
    </message>
    <message>
        <source>塗りの色</source>
        <translation>Fill Color</translation>
    </message>
    <message>
        <source>追加(&amp;A)</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>削除(&amp;R)</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>%1
クリック: 線の色、Shift+クリック: 塗りの色</source>
        <translation>%1
Click: stroke color, Shift+click: fill color</translation>
    </message>
    <message>
        <source>名前(&amp;N):</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>ロック(&amp;K)</source>
        <translation>Loc&amp;k</translation>
    </message>
    <message>
        <source>表示(&amp;Y)</source>
        <translation>Visi&amp;ble</translation>
    </message>
    <message>
        <source>不透明度(&amp;P):</source>
        <translation>O&amp;pacity:</translation>
    </message>
    <message>
        <source>フレームレート(&amp;G):</source>
        <translation>Fra&amp;me rate:</translation>
    </message>
    <message>
        <source>フレーム数(&amp;M):</source>
        <translation>Frame c&amp;ount:</translation>
    </message>
    <message>
        <source> fps</source>
        <translation> fps</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>位置: X %1, Y %2</source>
        <translation>Position: X %1, Y %2</translation>
    </message>
    <message>
        <source>位置: -</source>
        <translation>Position: -</translation>
    </message>
    <message>
        <source>選択: %1 点 (%2, %3) - (%4, %5)</source>
        <translation>Selection: %1 points (%2, %3) - (%4, %5)</translation>
    </message>
    <message>
        <source>選択: なし</source>
        <translation>Selection: none</translation>
    </message>
    <message>
        <source>フレーム: %1 (全 %2 フレーム), %3 秒</source>
        <translation>Frame: %1 (of %2), %3 s</translation>
    </message>
    <message>
        <source>楕円(&amp;E)	O</source>
        <translation>&amp;Ellipse	O</translation>
    </message>
    <message>
        <source>長方形(&amp;G)	R</source>
        <translation>Rectan&amp;gle	R</translation>
    </message>
    <message>
        <source>楕円</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>長方形</source>
        <translation>Rect</translation>
    </message>
    <message>
        <source>すべて選択	Ctrl+A(&amp;A)</source>
        <translation>Select &amp;All	Ctrl+A</translation>
    </message>
    <message>
        <source>左右反転(&amp;H)</source>
        <translation>Flip &amp;Horizontal</translation>
    </message>
    <message>
        <source>上下反転(&amp;V)</source>
        <translation>Flip &amp;Vertical</translation>
    </message>
    <message>
        <source>インポート...	Ctrl+I(&amp;I)</source>
        <translation>&amp;Import...	Ctrl+I</translation>
    </message>
    <message>
        <source>インポート</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>SVG ファイル (*.svg)</source>
        <translation>SVG Files (*.svg)</translation>
    </message>
    <message>
        <source>ファイル %1 を取り込めませんでした。
%2</source>
        <translation>Could not import the file %1.
%2</translation>
    </message>
    <message>
        <source>%1 個のパスを取り込みました。</source>
        <translation>Imported %1 paths.</translation>
    </message>
    <message>
        <source>パスで表せない要素 %1 個 (テキスト、画像、グラデーションなど) は省きました。</source>
        <translation>Left out %1 elements that paths cannot represent (text, images, gradients and so on).</translation>
    </message>
    <message>
        <source>XML として正しくないか、展開が大きすぎる実体参照があります。</source>
        <translation>The XML is not valid, or an entity expands too far.</translation>
    </message>
    <message>
        <source>SVG の文書ではありません。</source>
        <translation>This is not an SVG document.</translation>
    </message>
    <message>
        <source>要素の入れ子が深すぎます (%1 段)。</source>
        <translation>The elements are nested too deeply (%1 levels).</translation>
    </message>
    <message>
        <source>読めない数値、パス データ、または変形があります。</source>
        <translation>A number, path data or transform cannot be read.</translation>
    </message>
    <message>
        <source>クリップボードの SVG を貼り付けられません。%1</source>
        <translation>The SVG on the clipboard cannot be pasted. %1</translation>
    </message>
    <message>
        <source>ファイル %1 には取り込めるパスがありません。</source>
        <translation>The file %1 holds no paths to import.</translation>
    </message>
    <message>
        <source>鉛筆(&amp;Y)	Y</source>
        <translation>Penc&amp;il	Y</translation>
    </message>
    <message>
        <source>変形(&amp;Q)	Q</source>
        <translation>Free Trans&amp;form	Q</translation>
    </message>
    <message>
        <source>鉛筆</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>変形</source>
        <translation>Xform</translation>
    </message>
    <message>
        <source>選択ツール
選択</source>
        <translation>Selection tool
Selection</translation>
    </message>
    <message>
        <source>ダイレクト選択ツール
ダイレクト選択</source>
        <translation>Direct Selection tool
Direct Selection</translation>
    </message>
    <message>
        <source>左ツール バーの 表示/非表示
左ツール バーの表示切り替え</source>
        <translation>Show or hide the left toolbar
Toggle Left Toolbar</translation>
    </message>
    <message>
        <source>停止
停止</source>
        <translation>Stop
Stop</translation>
    </message>
    <message>
        <source>再生
再生</source>
        <translation>Play
Play</translation>
    </message>
    <message>
        <source>最初
最初</source>
        <translation>First frame
First</translation>
    </message>
    <message>
        <source>1フレーム戻る
1戻る</source>
        <translation>Step backward one frame
Step Backward</translation>
    </message>
    <message>
        <source>最後のフレームへ
最後</source>
        <translation>Go to the last frame
Last</translation>
    </message>
    <message>
        <source>ペンツール
ペンツール</source>
        <translation>Pen tool
Pen Tool</translation>
    </message>
    <message>
        <source>1フレーム進む
1進む</source>
        <translation>Step forward one frame
Step Forward</translation>
    </message>
    <message>
        <source>アンカーポイントの削除ツール
削除ペン</source>
        <translation>Delete Anchor Point tool
Delete Anchor Point</translation>
    </message>
    <message>
        <source>アンカーポイントの追加ツール
追加ペン</source>
        <translation>Add Anchor Point tool
Add Anchor Point</translation>
    </message>
    <message>
        <source>範囲を指定して選択
範囲選択</source>
        <translation>Select by dragging a marquee
Marquee Selection</translation>
    </message>
    <message>
        <source>表示を拡大
ズームイン</source>
        <translation>Magnify the view
Zoom In</translation>
    </message>
    <message>
        <source>表示を縮小
ズームアウト</source>
        <translation>Reduce the view
Zoom Out</translation>
    </message>
    <message>
        <source>実際のサイズ (100%) で表示
100%</source>
        <translation>Show at actual size (100%)
100%</translation>
    </message>
    <message>
        <source>図面全体をウィンドウに合わせて表示
全体を表示</source>
        <translation>Fit the whole drawing in the window
Fit in Window</translation>
    </message>
    <message>
        <source>作業中のファイルを別の形式で書き出す
エクスポート</source>
        <translation>Write the active file in another format
Export</translation>
    </message>
    <message>
        <source>現在のフレームの後ろにフレームを挿入
フレームの挿入</source>
        <translation>Insert a frame after the current frame
Insert Frame</translation>
    </message>
    <message>
        <source>現在のフレームの絵をコピーしてキーフレームを挿入
キーフレームの挿入</source>
        <translation>Insert a keyframe holding a copy of the current frame&apos;s drawing
Insert Keyframe</translation>
    </message>
    <message>
        <source>現在のフレームに空白のキーフレームを挿入
空白キーフレームの挿入</source>
        <translation>Insert a blank keyframe at the current frame
Insert Blank Keyframe</translation>
    </message>
    <message>
        <source>現在のフレームを削除
フレームの削除</source>
        <translation>Remove the current frame
Remove Frame</translation>
    </message>
    <message>
        <source>現在のキーフレームを絵と一緒に削除
キーフレームのクリア</source>
        <translation>Remove the current keyframe with its drawing
Clear Keyframe</translation>
    </message>
    <message>
        <source>現在のレイヤーの上に新しいレイヤーを追加
レイヤーの追加</source>
        <translation>Add a new layer above the current layer
Add Layer</translation>
    </message>
    <message>
        <source>現在のレイヤーを削除
レイヤーの削除</source>
        <translation>Delete the current layer
Delete Layer</translation>
    </message>
    <message>
        <source>現在のレイヤーの名前を変更
レイヤー名の変更</source>
        <translation>Rename the current layer
Rename Layer</translation>
    </message>
    <message>
        <source>現在のレイヤーを 1 つ上へ移動
レイヤーを上へ</source>
        <translation>Move the current layer up one row
Move Layer Up</translation>
    </message>
    <message>
        <source>現在のレイヤーを 1 つ下へ移動
レイヤーを下へ</source>
        <translation>Move the current layer down one row
Move Layer Down</translation>
    </message>
    <message>
        <source>前後のキーフレームの絵を薄く表示
オニオンスキン</source>
        <translation>Show the drawings of the neighbouring keyframes faintly
Onion Skin</translation>
    </message>
    <message>
        <source>色や幅を付けた線と塗りの縁を滑らかに表示
アンチエイリアス</source>
        <translation>Smooth the edges of styled strokes and fills
Antialiasing</translation>
    </message>
    <message>
        <source>ドラッグして楕円を描く (Shift: 円、Alt: 中心から)
楕円ツール</source>
        <translation>Drag to draw an ellipse (Shift: circle, Alt: from the center)
Ellipse Tool</translation>
    </message>
    <message>
        <source>ドラッグして長方形を描く (Shift: 正方形、Alt: 中心から)
長方形ツール</source>
        <translation>Drag to draw a rectangle (Shift: square, Alt: from the center)
Rectangle Tool</translation>
    </message>
    <message>
        <source>選択したパスを左右に反転
左右反転</source>
        <translation>Flip the selected paths horizontally
Flip Horizontal</translation>
    </message>
    <message>
        <source>選択したパスを上下に反転
上下反転</source>
        <translation>Flip the selected paths vertically
Flip Vertical</translation>
    </message>
    <message>
        <source>SVG ファイルの図形をパスとして編集中の絵に取り込む
インポート</source>
        <translation>Bring the shapes of an SVG file into the drawing as editable paths
Import</translation>
    </message>
    <message>
        <source>マウスの軌跡から滑らかな曲線を描く鉛筆ツール
鉛筆ツール</source>
        <translation>Pencil tool: draws a smooth curve along the mouse&apos;s track
Pencil Tool</translation>
    </message>
    <message>
        <source>パス全体を選択して移動・拡大縮小・回転する変形ツール
変形ツール</source>
        <translation>Free Transform tool: selects whole paths to move, scale and rotate them
Free Transform Tool</translation>
    </message>
    <message>
        <source>NimloDraw</source>
        <translation>NimloDraw</translation>
    </message>
    <message>
        <source>レディ</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>新規にファイルを作成
新規ファイル</source>
        <translation>Create a new file
New File</translation>
    </message>
    <message>
        <source>既存のファイルを開く
開く</source>
        <translation>Open an existing file
Open</translation>
    </message>
    <message>
        <source>作業中のファイルを閉じる
閉じる</source>
        <translation>Close the active file
Close</translation>
    </message>
    <message>
        <source>作業中のファイルを上書きして保存
保存</source>
        <translation>Save the active file
Save</translation>
    </message>
    <message>
        <source>作業中のファイルを新しい名前で保存
名前をつけて保存</source>
        <translation>Save the active file under a new name
Save As</translation>
    </message>
    <message>
        <source>作業中のファイルを印刷
印刷</source>
        <translation>Print the active file
Print</translation>
    </message>
    <message>
        <source>指定のファイルを開く</source>
        <translation>Open this file</translation>
    </message>
    <message>
        <source>選択範囲を消去
消去</source>
        <translation>Erase the selection
Erase</translation>
    </message>
    <message>
        <source>すべて消去
すべて消去</source>
        <translation>Erase everything
Erase All</translation>
    </message>
    <message>
        <source>選択範囲をコピーしてクリップボードに保存
コピー</source>
        <translation>Copy the selection to the clipboard
Copy</translation>
    </message>
    <message>
        <source>選択範囲を切り取ってクリップボードに保存
切り取り</source>
        <translation>Cut the selection to the clipboard
Cut</translation>
    </message>
    <message>
        <source>指定した文字列の検索
検索</source>
        <translation>Find the specified text
Find</translation>
    </message>
    <message>
        <source>クリップボードの内容を貼り付け
貼り付け</source>
        <translation>Insert the clipboard contents
Paste</translation>
    </message>
    <message>
        <source>直前に行った動作を繰り返す
繰り返し</source>
        <translation>Repeat the last action
Repeat</translation>
    </message>
    <message>
        <source>指定した文字列を他の文字列で置換
置換</source>
        <translation>Replace the specified text with other text
Replace</translation>
    </message>
    <message>
        <source>ファイル内のすべてを選択
すべて選択</source>
        <translation>Select everything in the file
Select All</translation>
    </message>
    <message>
        <source>直前に行った動作を元に戻す
元に戻す</source>
        <translation>Undo the last action
Undo</translation>
    </message>
    <message>
        <source>取り消した操作をやり直す
やり直す</source>
        <translation>Redo the action that was undone
Redo</translation>
    </message>
    <message>
        <source>作業中のウィンドウを分割
分割</source>
        <translation>Split the active window into panes
Split</translation>
    </message>
    <message>
        <source>プログラム情報、バージョン、著作権を表示します。
バージョン情報</source>
        <translation>Show the program&apos;s information, version number and copyright
About</translation>
    </message>
    <message>
        <source>アプリケーションを終了し、ファイルの保存を指示\終了</source>
        <translation>Quit the application; prompts to save files\Exit</translation>
    </message>
    <message>
        <source>次のウィンドウに切り替える
次のペイン</source>
        <translation>Switch to the next window pane
Next Pane</translation>
    </message>
    <message>
        <source>前のウィンドウに切り替える
前のペイン</source>
        <translation>Switch back to the previous window pane
Previous Pane</translation>
    </message>
    <message>
        <source>EXT</source>
        <translation>EXT</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>上書き</source>
        <translation>OVR</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>REC</translation>
    </message>
    <message>
        <source>ツール バーの 表示/非表示
ツール バーの表示切り替え</source>
        <translation>Show or hide the toolbar
Toggle Toolbar</translation>
    </message>
    <message>
        <source>ステータス バーの 表示/非表示
ステータス バーの表示切り替え</source>
        <translation>Show or hide the status bar
Toggle Status Bar</translation>
    </message>
    <message>
        <source>日本語(&amp;J)</source>
        <translation>日本語 (&amp;J)</translation>
    </message>
    <message>
        <source>English(&amp;E)</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>システムの設定(&amp;S)</source>
        <translation>&amp;System Setting</translation>
    </message>
    <message>
        <source>表示する言語は次回の起動から変わります。</source>
        <translation>The language changes at the next start.</translation>
    </message>
    <message>
        <source>次回の起動から日本語で表示
日本語</source>
        <translation>Show the program in Japanese from the next start
日本語</translation>
    </message>
    <message>
        <source>次回の起動から英語で表示
English</source>
        <translation>Show the program in English from the next start
English</translation>
    </message>
    <message>
        <source>次回の起動からシステムの言語で表示
システムの設定</source>
        <translation>Show the program in the system&apos;s language from the next start
System Setting</translation>
    </message>
    <message>
        <source>レイヤー</source>
        <comment>layer name prefix</comment>
        <extracomment>The start of a new layer&apos;s name; the layer&apos;s number follows directly, as in &quot;Layer 1&quot;.</extracomment>
        <translation>Layer </translation>
    </message>
    <message>
        <source>言語(&amp;G)</source>
        <translation>Lan&amp;guage</translation>
    </message>
    <message>
        <source>使い方: nimlo-draw --export 出力ファイル [--frames A-B] [--scale 倍率] [--size 幅x高さ] [--antialias on|off] [--] 図面ファイル.nmlf</source>
        <translation>Usage: nimlo-draw --export output [--frames A-B] [--scale factor] [--size WxH] [--antialias on|off] [--] drawing.nmlf</translation>
    </message>
    <message>
        <source>  --export 出力 [--frames A-B] [--scale 倍率] [--size 幅x高さ] [--antialias on|off] [--] ファイル
                              ウィンドウを開かずに図面を書き出します (形式は出力の拡張子で決まります)。</source>
        <translation>  --export output [--frames A-B] [--scale factor] [--size WxH] [--antialias on|off] [--] file
                              Export the drawing without opening a window (the output&apos;s extension sets the format).</translation>
    </message>
    <message>
        <source>ステージの幅(&amp;J):</source>
        <translation>Sta&amp;ge width:</translation>
    </message>
    <message>
        <source>ステージの高さ(&amp;U):</source>
        <translation>Stage height:</translation>
    </message>
    <message>
        <source>背景色(&amp;B):</source>
        <translation>Backgro&amp;und:</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Background Color</translation>
    </message>
    <message>
        <source>1 秒あたりのフレーム数 (1 ～ 120)。23.976 や 24000/1001 のようにも入力できます。</source>
        <translation>Frames per second (1 to 120). You can also type 23.976 or 24000/1001.</translation>
    </message>
    <message>
        <source>オニオンスキンの設定(&amp;K)...</source>
        <translation>Onion Skin Settin&amp;gs...</translation>
    </message>
    <message>
        <source>オニオンスキンの設定</source>
        <translation>Onion Skin Settings</translation>
    </message>
    <message>
        <source>前のキーフレーム(&amp;B):</source>
        <translation>Keyframes &amp;before:</translation>
    </message>
    <message>
        <source>後のキーフレーム(&amp;F):</source>
        <translation>Keyframes &amp;after:</translation>
    </message>
    <message>
        <source>前の色(&amp;R)...</source>
        <translation>Befo&amp;re Color...</translation>
    </message>
    <message>
        <source>後の色(&amp;L)...</source>
        <translation>Afte&amp;r Color...</translation>
    </message>
    <message>
        <source>最も遠いキーフレームの不透明度(&amp;O):</source>
        <translation>&amp;Opacity of the farthest keyframe:</translation>
    </message>
    <message>
        <source> 枚</source>
        <translation> </translation>
    </message>
    <message>
        <source>オニオンスキンの色</source>
        <translation>Onion Skin Color</translation>
    </message>
    <message>
        <source>使い方ガイド(&amp;G)</source>
        <translation>User &amp;Guide</translation>
    </message>
    <message>
        <source>使い方ガイドが見つかりません。</source>
        <translation>The user guide cannot be found.</translation>
    </message>
    <message>
        <source>使い方ガイド %1 を開けませんでした。</source>
        <translation>Could not open the user guide %1.</translation>
    </message>
    <message>
        <source>オニオンスキンで表示するキーフレームの数、色、薄さを設定
オニオンスキンの設定</source>
        <translation>Set how many keyframes the onion skin shows, their colours and how faint they are
Onion Skin Settings</translation>
    </message>
    <message>
        <source>描き方から書き出しまでの使い方ガイドを開く
使い方ガイド</source>
        <translation>Open the user guide, from drawing to exporting
User Guide</translation>
    </message>
    <message>
        <source>guide.ja.md</source>
        <extracomment>The file name of the user guide in this language, in the docs folder; guide.md is the English guide.</extracomment>
        <translation>guide.md</translation>
    </message>
    <message>
        <source>図面の復元</source>
        <translation>Recover Drawings</translation>
    </message>
    <message>
        <source>保存されずに終了した図面の自動保存が %1 件見つかりました。
復元すると、新しい無題の図面として開きます。</source>
        <extracomment>%1 is the number of drawings found.</extracomment>
        <translation>Found %1 autosaved drawings of a program that ended without saving.
A recovered drawing opens as a new untitled drawing.</translation>
    </message>
    <message>
        <source>復元(&amp;R)</source>
        <translation>&amp;Recover</translation>
    </message>
    <message>
        <source>破棄(&amp;D)</source>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <source>後で(&amp;L)</source>
        <translation>&amp;Later</translation>
    </message>
    <message>
        <source>%1
%2 に自動保存</source>
        <extracomment>%1 is the drawing&apos;s name, %2 the time of the autosave.</extracomment>
        <translation>%1
autosaved at %2</translation>
    </message>
    <message>
        <source>yyyy/MM/dd HH:mm:ss</source>
        <translation>yyyy-MM-dd HH:mm:ss</translation>
    </message>
    <message>
        <source>(読み込めません)</source>
        <translation>(cannot be read)</translation>
    </message>
    <message>
        <source>自動保存された図面を復元できませんでした。
%1</source>
        <translation>Could not recover the autosaved drawing.
%1</translation>
    </message>
    <message>
        <source>自動保存から %1 を復元しました。まだ保存されていません。</source>
        <extracomment>%1 is the drawing&apos;s name.</extracomment>
        <translation>Recovered %1 from its autosave. It is not saved yet.</translation>
    </message>
    <message>
        <source>ほかの %1 件の自動保存は、次に起動したときに表示します。</source>
        <extracomment>%1 is the number of autosaves kept.</extracomment>
        <translation>The other %1 autosaves will be offered at the next start.</translation>
    </message>
    <message>
        <source>自動保存できませんでした。%1</source>
        <translation>Could not autosave. %1</translation>
    </message>
    <message>
        <source>トゥイーンを作成(&amp;T)</source>
        <translation>Create &amp;Tween</translation>
    </message>
    <message>
        <source>トゥイーンを削除(&amp;J)</source>
        <translation>Remo&amp;ve Tween</translation>
    </message>
    <message>
        <source>イージング(&amp;G):</source>
        <translation>Easin&amp;g:</translation>
    </message>
    <message>
        <source>リニア</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>イーズイン</source>
        <translation>Ease In</translation>
    </message>
    <message>
        <source>イーズアウト</source>
        <translation>Ease Out</translation>
    </message>
    <message>
        <source>イーズインアウト</source>
        <translation>Ease In-Out</translation>
    </message>
    <message>
        <source>カスタム</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>ハンドル 1 (X, Y):</source>
        <translation>Handle 1 (X, Y):</translation>
    </message>
    <message>
        <source>ハンドル 2 (X, Y):</source>
        <translation>Handle 2 (X, Y):</translation>
    </message>
    <message>
        <source>最後のキーフレームからはトゥイーンを作成できません。後ろにキーフレームを挿入してください。</source>
        <translation>A tween cannot start at the last keyframe. Insert a keyframe after it first.</translation>
    </message>
    <message>
        <source>このキーフレームから次のキーフレームまでの絵を自動で作成 (レイヤーの最後のキーフレームからは作成できません)
トゥイーンを作成</source>
        <translation>Let the program draw the frames from this keyframe to the next (not from a layer&apos;s last keyframe)
Create Tween</translation>
    </message>
    <message>
        <source>このフレームを通るトゥイーンを削除
トゥイーンを削除</source>
        <translation>Remove the tween this frame lies in
Remove Tween</translation>
    </message>
</context>
</TS>
