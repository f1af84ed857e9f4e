<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Palimar</name>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>打开ROM(&amp;O)</source>
        <translation>&amp;Open ROM</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>关于(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>是(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>否(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>请检查ROM目录或前端设置的BIOS目录有无GBA BIOS映像</source>
        <translation>Please check whether the ROM folder or the BIOS folder set in the launcher holds a GBA BIOS image</translation>
    </message>
    <message>
        <source>GBA BIOS未找到</source>
        <translation>GBA BIOS not found</translation>
    </message>
    <message>
        <source>文件 (&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>打开(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>读取游戏(&amp;L)</source>
        <translation>&amp;Load Game</translation>
    </message>
    <message>
        <source>储存游戏(&amp;S)</source>
        <translation>&amp;Save Game</translation>
    </message>
    <message>
        <source>暂停(&amp;P)</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>复位(&amp;R)</source>
        <translation>&amp;Reset</translation>
    </message>
    <message>
        <source>历史</source>
        <translation>History</translation>
    </message>
    <message>
        <source>关闭(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>退出(&amp;x)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>选项(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>模拟器(&amp;E)</source>
        <translation>&amp;Emulator</translation>
    </message>
    <message>
        <source>使用外部BIOS</source>
        <translation>Use external BIOS</translation>
    </message>
    <message>
        <source>从 BIOS 启动</source>
        <translation>Boot from BIOS</translation>
    </message>
    <message>
        <source>选择 BIOS 文件</source>
        <translation>Choose BIOS file</translation>
    </message>
    <message>
        <source>存档模式</source>
        <translation>Save type</translation>
    </message>
    <message>
        <source>自动检测</source>
        <translation>Auto-detect</translation>
    </message>
    <message>
        <source>Flash 厂商</source>
        <translation>Flash vendor</translation>
    </message>
    <message>
        <source>作弊(&amp;C)</source>
        <translation>&amp;Cheats</translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Palimar GBA 模拟器</source>
        <translation>Palimar GBA emulator</translation>
    </message>
    <message>
        <source>GBA ROM 文件 (*.gba *.agb *.zip *.7z *.gz)</source>
        <translation>GBA ROM files (*.gba *.agb *.zip *.7z *.gz)</translation>
    </message>
    <message>
        <source>GBA ROM 文件 (*.gba *.agb)</source>
        <translation>GBA ROM files (*.gba *.agb)</translation>
    </message>
    <message>
        <source>BIOS 文件 (*.bios)</source>
        <translation>BIOS files (*.bios)</translation>
    </message>
    <message>
        <source>文件 → 打开：选择 GBA 游戏</source>
        <translation>File → Open: choose a GBA game</translation>
    </message>
    <message>
        <source>记忆方式冲突</source>
        <translation>Save type conflict</translation>
    </message>
    <message>
        <source>您设定的卡带记忆方式与保存记录不符！是否使用保存的记忆方式？</source>
        <translation>The save type you set does not match the saved record! Use the saved type?</translation>
    </message>
    <message>
        <source>存档类型标记未找到</source>
        <translation>Save type marker not found</translation>
    </message>
    <message>
        <source>在当前ROM中未检测到有效的存档类型标记，将使用智能检测机制在游戏中进行检测</source>
        <translation>No valid save type marker was found in this ROM; the save type will be detected while the game runs</translation>
    </message>
    <message>
        <source>如果出现存档识别错误，请在菜单中手动设定强制存档类型</source>
        <translation>If the save type is detected wrongly, force the save type in the menu</translation>
    </message>
    <message>
        <source>发现唯一存档类型标记</source>
        <translation>One save type marker found</translation>
    </message>
    <message>
        <source>发现多个存档类型标记</source>
        <translation>Several save type markers found</translation>
    </message>
    <message>
        <source>发现多个重复存档类型标记</source>
        <translation>Repeated save type markers found</translation>
    </message>
    <message>
        <source>在当前ROM中发现以下存档类型标记</source>
        <translation>This ROM holds the following save type markers</translation>
    </message>
    <message>
        <source>将使用智能检测机制在游戏中进行检测</source>
        <translation>The save type will be detected while the game runs</translation>
    </message>
    <message>
        <source>在当前ROM中发现存档类型标记</source>
        <translation>This ROM holds a save type marker</translation>
    </message>
    <message>
        <source>在当前ROM中发现多个重复存档类型标记</source>
        <translation>This ROM holds several copies of one save type marker</translation>
    </message>
    <message>
        <source>选择“是”强制使用存档类型 %1</source>
        <translation>Choose “Yes” to force the save type %1</translation>
    </message>
    <message>
        <source>选择“否”将使用智能检测机制在游戏中进行检测</source>
        <translation>Choose “No” to detect the save type while the game runs</translation>
    </message>
    <message>
        <source>按键设置(&amp;K)...</source>
        <translation>&amp;Key Settings...</translation>
    </message>
    <message>
        <source>按键设置</source>
        <translation>Key Settings</translation>
    </message>
    <message>
        <source>键盘</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>备用键</source>
        <translation>Alternate key</translation>
    </message>
    <message>
        <source>手柄</source>
        <translation>Gamepad</translation>
    </message>
    <message>
        <source>右 (Right)</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>左 (Left)</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>上 (Up)</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下 (Down)</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>单击一格，再按下新的键或手柄按钮（Esc 取消）。左摇杆总是控制方向键。</source>
        <translation>Click a cell, then press the new key or gamepad button (Esc cancels). The left stick always works as the direction keys.</translation>
    </message>
    <message>
        <source>请按键…</source>
        <translation>Press a key…</translation>
    </message>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
    <message>
        <source>“%1”已用于 %2 键，不能同时用于 %3 键。请先为 %2 键换一个键或清除它。</source>
        <translation>“%1” is already used for the %2 key and cannot also be used for the %3 key. Give the %2 key another key or clear it first.</translation>
    </message>
    <message>
        <source>“%1”已是 %2 键的另一个键。</source>
        <translation>“%1” is already the other key of the %2 key.</translation>
    </message>
    <message>
        <source>“%1”是模拟器自己的快捷键，不能用作游戏按键。</source>
        <translation>“%1” is one of the emulator's own shortcuts and cannot be used as a game key.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>BIOS 文件 (*.bios *.bin);;所有文件 (*)</source>
        <translation>BIOS files (*.bios *.bin);;All files (*)</translation>
    </message>
    <message>
        <source>当前：%1</source>
        <translation>Current: %1</translation>
    </message>
    <message>
        <source>无法载入游戏</source>
        <translation>Cannot load the game</translation>
    </message>
    <message>
        <source>Palimar_Win32 启动失败</source>
        <translation>Palimar_Win32 failed to start</translation>
    </message>
    <message>
        <source>错误代码：%1</source>
        <translation>Error code: %1</translation>
    </message>
    <message>
        <source>没有指定游戏文件。</source>
        <translation>No game file was given.</translation>
    </message>
    <message>
        <source>请在前端（PalimarFront）中打开游戏，或在命令行中给出 .gba 文件的路径。</source>
        <translation>Open a game in the launcher (PalimarFront), or give the path of a .gba file on the command line.</translation>
    </message>
    <message>
        <source>找不到游戏文件：</source>
        <translation>The game file cannot be found:</translation>
    </message>
    <message>
        <source>这是一个文件夹，不是游戏文件：</source>
        <translation>This is a folder, not a game file:</translation>
    </message>
    <message>
        <source>游戏文件是空的（0 字节）：</source>
        <translation>The game file is empty (0 bytes):</translation>
    </message>
    <message>
        <source>游戏文件太大（超过 32 MB）：</source>
        <translation>The game file is too large (over 32 MB):</translation>
    </message>
    <message>
        <source>内存不足，无法载入游戏：</source>
        <translation>Not enough memory to load the game:</translation>
    </message>
    <message>
        <source>无法读取游戏文件：</source>
        <translation>The game file cannot be read:</translation>
    </message>
    <message>
        <source>请在前端（PalimarFront）的“选项(O) → 模拟器(E) → 选择 BIOS 文件”中选择一个 16384 字节的 GBA BIOS 映像，或取消“使用外部BIOS”。</source>
        <translation>In the launcher (PalimarFront), choose a 16384-byte GBA BIOS image under “Options(O) → Emulator(E) → Choose BIOS file”, or untick “Use external BIOS”.</translation>
    </message>
    <message>
        <source>前端的设置中没有 BIOS 文件。</source>
        <translation>The launcher's settings name no BIOS file.</translation>
    </message>
    <message>
        <source>BIOS 文件：%1</source>
        <translation>BIOS file: %1</translation>
    </message>
    <message>
        <source>GBA BIOS大小不对</source>
        <translation>GBA BIOS has the wrong size</translation>
    </message>
    <message>
        <source>GBA BIOS无法读取</source>
        <translation>GBA BIOS cannot be read</translation>
    </message>
    <message>
        <source>无法读取 BIOS 文件：</source>
        <translation>The BIOS file cannot be read:</translation>
    </message>
    <message>
        <source>内存不足，无法准备声音。</source>
        <translation>Not enough memory to prepare the sound.</translation>
    </message>
    <message>
        <source>无法创建显示画面。</source>
        <translation>Cannot create the display.</translation>
    </message>
    <message>
        <source>无法打开声音设备。</source>
        <translation>Cannot open the sound device.</translation>
    </message>
    <message>
        <source>无法打开键盘输入。</source>
        <translation>Cannot open the keyboard input.</translation>
    </message>
    <message>
        <source>启动失败。</source>
        <translation>Start-up failed.</translation>
    </message>
    <message>
        <source>如果出现存档识别错误，请在前端（PalimarFront）的“选项(O) → 模拟器(E) → 存档模式”菜单中手动设定强制存档类型</source>
        <translation>If the save type is detected wrongly, force it in the launcher (PalimarFront) under “Options(O) → Emulator(E) → Save type”.</translation>
    </message>
    <message>
        <source>模拟(&amp;E)</source>
        <translation>&amp;Emulation</translation>
    </message>
    <message>
        <source>视图(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>声音(&amp;S)</source>
        <translation>&amp;Sound</translation>
    </message>
    <message>
        <source>最近的游戏(&amp;R)</source>
        <translation>&amp;Recent games</translation>
    </message>
    <message>
        <source>读取状态(&amp;L)</source>
        <translation>&amp;Load state</translation>
    </message>
    <message>
        <source>储存状态(&amp;S)</source>
        <translation>&amp;Save state</translation>
    </message>
    <message>
        <source>截图(&amp;C)</source>
        <translation>S&amp;creenshot</translation>
    </message>
    <message>
        <source>失去焦点时暂停</source>
        <translation>Pause when inactive</translation>
    </message>
    <message>
        <source>快进(&amp;T)</source>
        <translation>Fas&amp;t forward</translation>
    </message>
    <message>
        <source>快进速度</source>
        <translation>Fast-forward speed</translation>
    </message>
    <message>
        <source>2倍速</source>
        <translation>2x speed</translation>
    </message>
    <message>
        <source>4倍速</source>
        <translation>4x speed</translation>
    </message>
    <message>
        <source>不限速</source>
        <translation>Unlimited</translation>
    </message>
    <message>
        <source>1倍大小(&amp;1)</source>
        <translation>&amp;1x size</translation>
    </message>
    <message>
        <source>2倍大小(&amp;2)</source>
        <translation>&amp;2x size</translation>
    </message>
    <message>
        <source>3倍大小(&amp;3)</source>
        <translation>&amp;3x size</translation>
    </message>
    <message>
        <source>4倍大小(&amp;4)</source>
        <translation>&amp;4x size</translation>
    </message>
    <message>
        <source>全屏(&amp;F)</source>
        <translation>&amp;Full screen</translation>
    </message>
    <message>
        <source>整数倍缩放(&amp;I)</source>
        <translation>&amp;Integer scaling</translation>
    </message>
    <message>
        <source>静音(&amp;M)</source>
        <translation>&amp;Mute</translation>
    </message>
    <message>
        <source>音量 %1</source>
        <translation>Volume %1</translation>
    </message>
    <message>
        <source>状态 %1</source>
        <translation>Slot %1</translation>
    </message>
    <message>
        <source>打开ROM</source>
        <translation>Open ROM</translation>
    </message>
    <message>
        <source>GBA ROM (*.gba *.agb *.bin);;所有文件 (*)</source>
        <translation>GBA ROM (*.gba *.agb *.bin);;All files (*)</translation>
    </message>
    <message>
        <source>无法读取文件 %1</source>
        <translation>Cannot read the file %1</translation>
    </message>
    <message>
        <source>即时存档</source>
        <translation>Save state</translation>
    </message>
    <message>
        <source>已储存状态 %1</source>
        <translation>State %1 saved</translation>
    </message>
    <message>
        <source>已读取状态 %1</source>
        <translation>State %1 loaded</translation>
    </message>
    <message>
        <source>截图: %1</source>
        <translation>Screenshot: %1</translation>
    </message>
    <message>
        <source>无法储存截图</source>
        <translation>The screenshot could not be saved</translation>
    </message>
    <message>
        <source>即时存档已储存</source>
        <translation>State saved</translation>
    </message>
    <message>
        <source>即时存档已读取</source>
        <translation>State loaded</translation>
    </message>
    <message>
        <source>无法写入即时存档文件</source>
        <translation>The state file cannot be written</translation>
    </message>
    <message>
        <source>即时存档文件不存在</source>
        <translation>There is no state file</translation>
    </message>
    <message>
        <source>即时存档文件不完整，无法读取</source>
        <translation>The state file is incomplete and cannot be loaded</translation>
    </message>
    <message>
        <source>这不是即时存档文件</source>
        <translation>This is not a state file</translation>
    </message>
    <message>
        <source>即时存档由其他版本的模拟器保存，无法读取</source>
        <translation>The state was saved by another version of the emulator and cannot be loaded</translation>
    </message>
    <message>
        <source>即时存档属于另一个游戏，无法读取</source>
        <translation>The state belongs to another game and cannot be loaded</translation>
    </message>
    <message>
        <source>即时存档文件已损坏，无法读取</source>
        <translation>The state file is damaged and cannot be loaded</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>Palimar NYX 已暂停</source>
        <translation>Palimar NYX paused</translation>
    </message>
    <message>
        <source>无法读取 BIOS 文件：%1</source>
        <translation>Cannot read the BIOS file: %1</translation>
    </message>
    <message>
        <source>清除历史</source>
        <translation>Clear history</translation>
    </message>
    <message>
        <source>无法打开游戏</source>
        <translation>Cannot open the game</translation>
    </message>
    <message>
        <source>（未选择）</source>
        <translation>(none chosen)</translation>
    </message>
    <message>
        <source>存档尚未写入</source>
        <translation>Save not written</translation>
    </message>
    <message>
        <source>最近的进度还没有写入存档文件。
保存到别处：选择另一个位置写入存档
重试：再次写入原来的位置
放弃更改：不写入，关闭窗口</source>
        <translation>The latest progress has not been written to the save file.
Save elsewhere: choose another place to write the save
Retry: write to the usual place again
Discard changes: close the window without writing</translation>
    </message>
    <message>
        <source>保存到别处...</source>
        <translation>Save elsewhere...</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>放弃更改</source>
        <translation>Discard changes</translation>
    </message>
    <message>
        <source> - 只读</source>
        <translation> - read-only</translation>
    </message>
    <message>
        <source>原因：没有写入权限</source>
        <translation>Reason: permission denied</translation>
    </message>
    <message>
        <source>原因：磁盘已满</source>
        <translation>Reason: disk full</translation>
    </message>
    <message>
        <source>原因：只读介质</source>
        <translation>Reason: read-only medium</translation>
    </message>
    <message>
        <source>原因：%1</source>
        <translation>Reason: %1</translation>
    </message>
    <message>
        <source>文件：%1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <translation>disk full</translation>
    </message>
    <message>
        <source>只读介质</source>
        <translation>read-only medium</translation>
    </message>
    <message>
        <source>存档无法写入：%1</source>
        <translation>Could not write the save: %1</translation>
    </message>
    <message>
        <source>时钟文件无法写入：%1</source>
        <translation>Could not write the clock file: %1</translation>
    </message>
    <message>
        <source>即时存档无法写入：%1</source>
        <translation>Could not write the save state: %1</translation>
    </message>
    <message>
        <source>无法储存截图：%1</source>
        <translation>Could not save the screenshot: %1</translation>
    </message>
    <message>
        <source>游戏文件夹无法写入，已改存到 %1</source>
        <translation>The game's folder cannot be written to; saved in %1</translation>
    </message>
    <message>
        <source>存档已写入 %1</source>
        <translation>Save written: %1</translation>
    </message>
    <message>
        <source>存档文件已被其他程序改动，本次进度另存为 %1</source>
        <translation>The save file was changed by another program; this session's progress is in %1</translation>
    </message>
    <message>
        <source>存档无法写入</source>
        <translation>Could not write the save</translation>
    </message>
    <message>
        <source>存档无法写入，进度暂时保留在内存中，模拟器稍后会再次尝试。</source>
        <translation>The save could not be written. The progress is kept in memory, and the emulator will try again.</translation>
    </message>
    <message>
        <source>存档文件已被改动</source>
        <translation>Save file changed</translation>
    </message>
    <message>
        <source>存档文件在游戏运行时被其他程序改动过。那个文件保持不变，本次的进度另存为：</source>
        <translation>Another program changed the save file while the game ran. That file is kept; this session's progress was saved as:</translation>
    </message>
    <message>
        <source>这个游戏已在另一个模拟器中运行：本窗口不写入存档</source>
        <translation>This game is running in another emulator: this window does not write its save</translation>
    </message>
</context>
</TS>
