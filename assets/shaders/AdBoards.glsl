// Perimeter boards: the texture scrolled by two offsets the board animation writes.
#ifdef VERTEX
uniform vec4 _MainTex_ST;
uniform float _HorizontalScrollingPosition;
uniform float _VerticalScrollingPosition;
out vec2 v_Uv;
void main() {
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw + vec2(_HorizontalScrollingPosition, _VerticalScrollingPosition);
    gl_Position = u_ViewProjection * ObjectToWorld() * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_Uv;
void main() { o_Color = texture(_MainTex, v_Uv) * _Color; }
#endif
