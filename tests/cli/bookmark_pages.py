"""The pages whose links the bookmarks tests save: what each import makes of the hard cases."""

# Line import: a markup title with a tag and a reference, a UTF-8 title holding the separator's
# bytes (D0 B0 20), a Windows-1252 title, an address with a reference, a title of two bytes.
LINES_PAGE = (
    b'<a href="http://alpha.example/">Alpha &amp; <b>bold</b></a>\r\n'
    b'<a href="http://ru.example/page">\xd1\x81\xd0\xb0 \xd0\xb4\xd0\xb5\xd0\xbd\xd1\x8c</a>\r\n'
    b'<a href="http://cp.example/x">Caf\xe9 20\xb0 C</a>\r\n'
    b'<a href="http://q.example/?a=1&amp;b=2">Query</a>\r\n'
    b'<a href="http://short.example/">ab</a>\r\n'
)

# HTML import: a decoded "<" in a title, a quote and an ampersand in an address, an address so
# long that its entry leaves no room for its title, a link the line import has too.
LONG_URL = "https://long.example/" + "p" * 2000
HTML_PAGE = (
    '<html><head><meta charset="utf-8"></head><body>\n'
    '<a href="https://h.example/api">&lt;Function&gt; reference</a>\n'
    '<a href="https://h.example/?q=&quot;x&quot;&amp;n=1">Quoted</a>\n'
    f'<a href="{LONG_URL}">Long</a>\n'
    '<p><a href="http://alpha.example/">Alpha again</a>\n'
    "</body></html>\n"
).encode()
