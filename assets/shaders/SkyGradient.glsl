// A sky from three colours by the height of the view direction, with the sun's disc; drawn
// over one triangle covering the view, behind everything.
#ifdef VERTEX
out vec3 v_Direction;
void main() {
    vec4 far = u_InverseViewProjection * vec4(a_Position.xy, 1.0, 1.0);
    v_Direction = far.xyz / far.w - u_CameraPosition;
    gl_Position = vec4(a_Position.xy, 1.0, 1.0);
}
#endif
#ifdef FRAGMENT
uniform vec4 _SkyTint;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform float _SunSize;
uniform float _Cloudiness;
in vec3 v_Direction;
void main() {
    vec3 d = normalize(v_Direction);
    vec3 sky = mix(_HorizonColor.rgb, _SkyTint.rgb, pow(clamp(d.y, 0.0, 1.0), 0.6));
    sky = mix(sky, vec3(dot(sky, vec3(0.33))), _Cloudiness);
    vec3 c = d.y >= 0.0 ? sky : mix(_HorizonColor.rgb, _GroundColor.rgb, clamp(-d.y * 4.0, 0.0, 1.0));
    float sun = smoothstep(1.0 - _SunSize, 1.0 - _SunSize * 0.5, dot(d, -u_LightDirection)) * (1.0 - _Cloudiness);
    o_Color = vec4(c + u_LightColor * sun, 1.0);
}
#endif
