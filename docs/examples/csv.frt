@t:FRT
@i:Melko
@v:1.00
@a:Quarlo docs/examples
@c:Quarlo
@d:2026-12-13
@o:first survey
@l:CSV
%NCSV
// CSV: a header line, then one line a point: point id, E, N, H, code
#LM
&L1.0
@Ds
// measured points (record code 10), with their code (word 41), empty where word 41 is
$1400000"PtID,E,N,H,Code"
$1710000"%s,%.3f,%.3f,%.3f,%s"011001011208000081208000082208000083011001041
// fixed points (record code 14), with their code
$1714000"%s,%.3f,%.3f,%.3f,%s"011001011208000081208000082208000083011001620

